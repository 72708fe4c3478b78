// The sound-effects switch on a clickable UI element: shows the state on its image and flips it
// when clicked (through a button on the same object, or a button's click list calling
// "OnPointerClick").
#pragma once

#include "audio/toggle_button_base.h"

namespace Vantrel::Audio {

class SoundButton final : public ToggleButtonBase {
  public:
    void Fields(Engine::FieldVisitor& f) override {
        f("_soundEnableAndDisableSprites", _soundEnableAndDisableSprites);
        f("_soundEffectEnable", _soundEffectEnable);
        f("_imgChange", _imgChange);
    }

    // The value this button toggles.
    ObjectEssentials::IValue<bool>* SoundEnable() const { return SwitchValue(); }

    // Element 0 while sound effects are on, element 1 while they are off.
    std::vector<Engine::Ref<Engine::Sprite>> _soundEnableAndDisableSprites;
    ObjectEssentials::ValueField<bool> _soundEffectEnable{"SOUND_EFFECT"};
    Engine::Ref<Engine::Image> _imgChange;

  protected:
    void OnCreate() override;
    void ValueChanged(bool enable) override;
};

}  // namespace Vantrel::Audio
