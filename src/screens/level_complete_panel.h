// A level-complete screen that greets the player with a random wish; placed by editor data.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class LevelCompletePanel : public Vantrel::Essentials::UI::Panel {
  public:
    // The base fields, then _text and _wishWords.
    void Fields(Engine::FieldVisitor& f) override;
    // Picks a random wish for the label, then shows the screen.
    void Show(bool animate, Callback completed) override;

    Engine::Ref<Engine::Text> _text;
    std::vector<std::string> _wishWords;
};

}  // namespace MyGame
