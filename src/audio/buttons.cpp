/*
 * Connects the two switches to their stored values and their sprites. Creation hands the value and
 * a button to Attach, which answers through ValueChanged.
 */
#include "audio/music_button.h"
#include "audio/sound_button.h"

namespace Vantrel::Audio {

void MusicButton::OnCreate() {
    ToggleButtonBase::OnCreate();
    // Fetched before Attach, which may call ValueChanged at once and so needs the button's
    // graphic.
    _button = GetComponent<Engine::Button>();
    Attach(_musicValue, _button.Get());
}

void MusicButton::ValueChanged(bool enable) {
    Engine::Button* b = _button.Get();
    ShowOn(b ? dynamic_cast<Engine::Image*>(b->TargetGraphic()) : nullptr,
           _musicEnableAndDisableSprites, enable);
}

void SoundButton::OnCreate() {
    ToggleButtonBase::OnCreate();
    Attach(_soundEffectEnable, GetComponent<Engine::Button>());
}

void SoundButton::ValueChanged(bool enable) {
    ShowOn(_imgChange.Get(), _soundEnableAndDisableSprites, enable);
}

}  // namespace Vantrel::Audio
