#include "engine/core/random.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

namespace Engine {
namespace {
// SplitMix64 spreads a small seed over the whole generator state; xoshiro must never be all zero.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

struct GlobalStream {
    std::mutex mutex;
    RandomState state;  // clock-seeded on first use
};

GlobalStream& Global() {
    static GlobalStream stream;
    return stream;
}
}  // namespace

RandomState::RandomState() {
    InitState(ClockSeed());
}

RandomState::RandomState(std::uint32_t seed) {
    InitState(seed);
}

void RandomState::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    _state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if (_state == std::array<std::uint32_t, 4>{}) _state[0] = 1;
}

std::uint32_t RandomState::NextUInt() {
    const std::uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

int RandomState::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two ints always fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Multiply-and-reject: unbiased for every span, with no modulo of the raw output.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(m >> 32));
}

float RandomState::Range(float minInclusive, float maxInclusive) {
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    const float v = Value();
    // Weighted sum rather than lo + (hi - lo) * v: hi - lo overflows for bounds near the float
    // limits.
    return std::clamp(lo * (1.0f - v) + hi * v, lo, hi);
}

float RandomState::Value() {
    // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

Vector2 RandomState::insideUnitCircle() {
    // Rejection keeps the sequence free of sin/cos, whose last bits differ between maths libraries.
    for (;;) {
        const float x = Value() * 2.0f - 1.0f;
        const float y = Value() * 2.0f - 1.0f;
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

std::uint32_t RandomState::ClockSeed() {
    // The counter keeps streams created within one clock tick apart.
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t x =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())
         << 1) ^
        (counter.fetch_add(1, std::memory_order_relaxed) * 0xD1B54A32D192ED03ull);
    return static_cast<std::uint32_t>(SplitMix64(x));
}

void Random::InitState(std::uint32_t seed) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    g.state.InitState(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.state.Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.state.Range(minInclusive, maxInclusive);
}

float Random::Value() {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.state.Value();
}

Vector2 Random::insideUnitCircle() {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.state.insideUnitCircle();
}

}  // namespace Engine
