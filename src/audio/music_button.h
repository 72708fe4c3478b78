// The music switch on a UI button: shows whether music is on and flips it when clicked.
#pragma once

#include "audio/toggle_button_base.h"

namespace Vantrel::Audio {

class MusicButton final : public ToggleButtonBase {
  public:
    void Fields(Engine::FieldVisitor& f) override {
        f("_musicEnableAndDisableSprites", _musicEnableAndDisableSprites);
        f("_musicValue", _musicValue);
    }

    // Element 0 while music is on, element 1 while it is off.
    std::vector<Engine::Ref<Engine::Sprite>> _musicEnableAndDisableSprites;
    ObjectEssentials::ValueField<bool> _musicValue{"MUSIC"};

  protected:
    // Takes the button of this object, shows the state and binds to the value.
    void OnCreate() override;
    void ValueChanged(bool enable) override;

  private:
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Vantrel::Audio
