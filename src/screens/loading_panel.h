// The loading screen shown while a scene loads; it lives with the shared screens. Without its
// words it is the short fade through the background between two scenes.
#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class LoadingPanel : public Vantrel::Essentials::UI::Panel {
  public:
    void Fields(Engine::FieldVisitor& f) override {
        Panel::Fields(f);
        f("_words", _words);
    }
    // Shows or hides the title and the "Loading" line (the objects of _words).
    void SetWordsShown(bool shown) {
        for (auto& o : _words)
            if (o) o->SetActive(shown);
    }
    bool WordsShown() const {
        for (const auto& o : _words)
            if (o && o->ActiveSelf()) return true;
        return false;
    }

    std::vector<Engine::Ref<Engine::SceneObject>> _words;
};

}  // namespace MyGame
