// The player's settings of motion and touch, stored in the preferences under readable keys:
// reduced motion, animation speed and vibration. (Sound and music keep the stored switches of the
// audio library.) Every change is applied at once to what animates and what vibrates.
#pragma once

#include "engine/core/event.h"

class GameSettings {
  public:
    enum class AnimationSpeed { Normal = 0, Fast = 1 };

    // Reduced motion: 1 on, 0 off (default off).
    static constexpr const char* ReducedMotionKey = "SETTINGS_REDUCED_MOTION";
    // Animation speed: the text "normal" or "fast" (default normal).
    static constexpr const char* AnimationSpeedKey = "SETTINGS_ANIMATION_SPEED";
    // Vibration on a break and at game over: 1 on, 0 off (default on).
    static constexpr const char* VibrationKey = "SETTINGS_VIBRATION";

    // Fraction of the authored length every tween and fade lasts under each setting: reduced
    // motion shortens them to a third, fast to a half, both together to a sixth.
    static constexpr float FastDurationScale = 0.5f;
    static constexpr float ReducedDurationScale = 1.0f / 3.0f;

    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static AnimationSpeed Speed();
    static void SetSpeed(AnimationSpeed speed);
    static bool Vibration();
    static void SetVibration(bool on);

    // Puts the stored settings into effect (at start, and after every change).
    static void Apply();
    // Raised after any of these settings changed.
    static inline Engine::Event<> Changed;
};
