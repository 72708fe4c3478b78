/*
 * Plays a rumble on one SDL device: each request with a positive duration runs Open, which keeps
 * or finds a device, then drives the haptic handle if set, else the controller.
 */
#include "engine/platform/sdl/sdl_rumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

SdlRumble::~SdlRumble() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    // Runs last, since the handles above belong to these subsystems.
    if (initialized_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

bool SdlRumble::Open() {
    if (!initialized_) {
        // Either subsystem may be missing on a platform; what opens is used.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_InitSubSystem(SDL_INIT_HAPTIC);
        initialized_ = true;
    }
    // An unplugged controller leaves its handle non-null, which would end the search early;
    // dropping it lets another be found in this same call.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (haptic_ || controller_) return true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) && SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        // A haptic device that cannot do simple rumble is released, so the controller search still
        // runs.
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
