#include "engine/math/mathf.h"

#include <climits>
#include <cmath>

namespace Engine {
namespace {
// Float-to-int conversion of an out-of-range or NaN value is undefined behaviour, so saturate.
int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f < -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}
}  // namespace

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    t = Clamp01(t);
    // a + (b - a) * 1 can miss b by a rounding step; a finished tween must land exactly on b.
    if (t == 1.0f) return b;
    return a + (b - a) * t;
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // A tiny negative t rounds up to exactly length, which is the same point as 0 on the circle.
    if (r >= length || r < 0.0f) return 0.0f;
    return r;
}

float Mathf::PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    float tolerance = 1e-6f * std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(tolerance, Epsilon * 8.0f);
}

int Mathf::RoundToInt(float f) {
    // Done by hand so the result does not depend on the floating-point rounding mode in force.
    float lower = std::floor(f);
    // Exact except for f in (-0.5, 0), where rounding can only land on a tie that still gives 0.
    float frac = f - lower;
    float rounded = lower;
    if (frac > 0.5f) {
        rounded = lower + 1.0f;
    } else if (frac == 0.5f) {
        rounded = std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    return SaturateToInt(rounded);
}

int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}

int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

float Mathf::Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

}  // namespace Engine
