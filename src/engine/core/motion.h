// How much the game moves, as the player chose it: the length of every tween and fade, and the
// reduced-motion switch for those who find motion uncomfortable. The game's settings write it;
// everything that animates reads it at the start of each animation.
#pragma once

namespace Engine {

struct Motion {
    // Every tween, fade and animation state lasts this fraction of its authored length.
    static inline float durationScale = 1;
    // Reduced motion: no pulsing effects, no screen-wide fades, fewer particles.
    static inline bool reduced = false;

    // An authored length in seconds as it plays now.
    static float Duration(float seconds) { return seconds * durationScale; }
    // An authored speed (authored lengths per second) as it plays now.
    static float Speed(float speed) { return durationScale > 0 ? speed / durationScale : speed; }
    // A particle count as it bursts now: a third (at least one) under reduced motion.
    static int ParticleCount(int count) { return reduced && count > 0 ? (count + 2) / 3 : count; }
    // Back to full motion (a new world in tests).
    static void Reset() {
        durationScale = 1;
        reduced = false;
    }
};

}  // namespace Engine
