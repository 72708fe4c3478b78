#include "engine/platform/sdl/sdl_rumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A phone's own motor is a haptic device. On a desktop the haptic devices are the pads' motors
// (and wheels'), which the game controller reaches as well; opening SDL's haptic subsystem there
// would only scan the input devices once more (on Linux through libudev) at the first break.
#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
#else
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER;
#endif
}  // namespace

SdlRumble::~SdlRumble() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    if (initialized_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlRumble::Open() {
    if (!initialized_) {
        // Either subsystem may be missing on a platform; what opens is used.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (kSubsystems & SDL_INIT_HAPTIC) SDL_InitSubSystem(SDL_INIT_HAPTIC);
        initialized_ = true;
    }
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (haptic_ || controller_) return true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) && SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
    if (!haptic_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
            if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
    return haptic_ || controller_;
}

bool SdlRumble::Rumble(float strength, int milliseconds) {
    if (milliseconds <= 0 || !Open()) return false;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    if (haptic_) return SDL_HapticRumblePlay(haptic_, s, static_cast<Uint32>(milliseconds)) == 0;
    // Strength 0.5 gives level 32768, and 24576 for the heavy motor; level * 3 is computed as int,
    // so it cannot wrap at 16 bits.
    const auto level = static_cast<Uint16>(std::lround(s * 0xFFFF));
    // The heavy motor a little under the light one: a break is a tap, not a thud.
    return SDL_GameControllerRumble(controller_, static_cast<Uint16>(level * 3 / 4), level,
                                    static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace Engine
