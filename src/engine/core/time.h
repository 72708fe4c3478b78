// Frame time, as the game reads it. The world writes these at step (2) of every frame.
#pragma once

#include <cstdint>

namespace Engine {

struct Time {
    static inline float deltaTime = 0;            // scaled seconds of this frame (capped)
    static inline float unscaledDeltaTime = 0;    // real seconds of this frame (capped)
    static inline double time = 0;                // scaled seconds since the world started
    static inline double unscaledTime = 0;        // real seconds since the world started
    static inline float timeScale = 1;            // 0 freezes scaled time (pausing)
    static inline std::uint64_t frameCount = 0;   // frames begun since the world started
    static inline float fixedDeltaTime = 0.02f;   // the fixed step
    static inline float maximumDeltaTime = 0.1f;  // a longer frame (a stall) counts as this long
    // Resets the clock (a new world).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = 0;
        timeScale = 1;
        frameCount = 0;
    }
};

}  // namespace Engine
