// The engine's random numbers: one seedable process-wide stream (Random) and independent streams
// (RandomState). A seed gives the same sequence on every platform, compiler and standard library.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/vector.h"

namespace Engine {

// An independent random stream (xoshiro128**). Not thread-safe: give each thread its own.
class RandomState {
  public:
    // A stream seeded from the clock.
    RandomState();
    // A stream that repeats the same sequence for the same seed.
    explicit RandomState(std::uint32_t seed);

    // Restarts the stream at the sequence of seed.
    void InitState(std::uint32_t seed);
    // The next raw 32-bit output; everything else is built on it.
    std::uint32_t NextUInt();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <=
    // minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float between the two bounds, both included (in either order).
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform point inside or on the unit circle.
    Vector2 insideUnitCircle();

    // Seed derived from the clock, for streams nobody seeded explicitly.
    static std::uint32_t ClockSeed();

    // The whole generator state, to save a stream and go on with it later (a saved game).
    std::array<std::uint32_t, 4> State() const { return _state; }
    // Puts back a state from State(); false (and nothing changes) for the all-zero state, which
    // xoshiro never leaves and no State() returns.
    bool SetState(const std::array<std::uint32_t, 4>& state) {
        if (state == std::array<std::uint32_t, 4>{}) return false;
        _state = state;
        return true;
    }

  private:
    std::array<std::uint32_t, 4> _state{};
};

// The process-wide stream. Seeded from the clock at first use unless InitState came first.
// Calls are serialised, so any thread may draw, but only a single-threaded caller gets a
// reproducible sequence.
class Random {
  public:
    Random() = delete;
    // Restarts the global stream at the sequence of seed (tests and the simulator).
    static void InitState(std::uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <=
    // minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float between the two bounds, both included.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    static float Value();
    // Uniform point inside or on the unit circle.
    static Vector2 insideUnitCircle();
};

}  // namespace Engine
