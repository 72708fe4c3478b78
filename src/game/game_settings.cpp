#include "game/game_settings.h"

#include "engine/core/motion.h"
#include "engine/prefs/prefs.h"
#include "presets/preset_value.h"

bool GameSettings::ReducedMotion() {
    return Engine::Prefs::GetInt(ReducedMotionKey, 0) == 1;
}

void GameSettings::SetReducedMotion(bool on) {
    Engine::Prefs::SetInt(ReducedMotionKey, on ? 1 : 0);
    Apply();
    Changed.Invoke();
}

GameSettings::AnimationSpeed GameSettings::Speed() {
    // Any stored text other than "fast" counts as normal.
    return Engine::Prefs::GetString(AnimationSpeedKey, "normal") == "fast" ? AnimationSpeed::Fast
                                                                           : AnimationSpeed::Normal;
}

void GameSettings::SetSpeed(AnimationSpeed speed) {
    Engine::Prefs::SetString(AnimationSpeedKey, speed == AnimationSpeed::Fast ? "fast" : "normal");
    Apply();
    Changed.Invoke();
}

bool GameSettings::Vibration() {
    return Engine::Prefs::GetInt(VibrationKey, 1) != 0;
}

void GameSettings::SetVibration(bool on) {
    Engine::Prefs::SetInt(VibrationKey, on ? 1 : 0);
    Changed.Invoke();
}

void GameSettings::Apply() {
    // The player's setting or the designers' preset flag: either sets the engine's one switch,
    // which the tweens, fades and particles read as much as the board's and the cards' effects.
    static const Vantrel::Presets::PresetValue<bool> preset("REDUCED_MOTION", false, false);
    const bool reduced = ReducedMotion() || preset.Value();
    float scale = reduced ? ReducedDurationScale : 1.0f;
    if (Speed() == AnimationSpeed::Fast) scale *= FastDurationScale;
    Engine::Motion::reduced = reduced;
    Engine::Motion::durationScale = scale;
}
