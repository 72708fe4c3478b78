// Seeded white noise for the synthesiser, the same on every run and machine.
#pragma once

#include <cstdint>

namespace Bake {

// A xorshift generator; each sound seeds its own so changing one never changes another.
class Noise {
  public:
    // A generator with a non-zero seed.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    // The next sample, uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
    }

  private:
    uint32_t state_;
};

}  // namespace Bake
