// The random source of row generation: a given seeded stream (tests, the simulator) or, when
// none is given, the engine's process-wide stream.
#pragma once

#include "engine/core/random.h"

struct BoardRandom {
    Engine::RandomState* state = nullptr;  // nullptr draws from Engine::Random

    // Uniform integer in [minInclusive, maxExclusive).
    int Range(int minInclusive, int maxExclusive) const {
        return state ? state->Range(minInclusive, maxExclusive)
                     : Engine::Random::Range(minInclusive, maxExclusive);
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) const {
        return state ? state->Range(minInclusive, maxInclusive)
                     : Engine::Random::Range(minInclusive, maxInclusive);
    }
};
