// Marks what a button means to keys and pads on its card: the one focused when the card comes
// up, and the one that Back (Escape, a phone's Back key, a pad's B) presses.
#pragma once

#include "engine/scene/component.h"

namespace MyGame {

class NavButton : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override {
        f("_isDefault", _isDefault);
        f("_isBack", _isBack);
    }
    // Focused when its card comes up.
    bool IsDefault() const { return _isDefault; }
    // Pressed by Back on its card.
    bool IsBack() const { return _isBack; }

  private:
    bool _isDefault = false;
    bool _isBack = false;
};

}  // namespace MyGame
