// Scalar helpers shared by tweens, layout and gameplay: clamping, blending, angles and rounding.
#pragma once

#include <limits>

namespace Engine {

// Static float helpers; every function is pure and safe to call from any thread.
struct Mathf {
    // Smallest positive float (a denormal), the floor of the tolerance in Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    // value limited to [min, max].
    static float Clamp(float value, float min, float max);
    // value limited to [min, max].
    static int Clamp(int value, int min, int max);
    // value limited to [0, 1].
    static float Clamp01(float value);
    // a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    // a + (b - a) * t for any t, so it extrapolates outside [0, 1].
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // current moved towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    // Signed shortest turn in degrees from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // t wrapped into [0, length); length must be positive.
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // True when a and b differ by less than a relative 1e-6, or by a few denormals near zero.
    static bool Approximately(float a, float b);
    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float f);
    // Largest integer not above f.
    static int FloorToInt(float f);
    // Smallest integer not below f.
    static int CeilToInt(float f);
    // 1 for f >= 0 (including -0), -1 otherwise.
    static float Sign(float f);
    // Hermite ease between from and to, with t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
};

}  // namespace Engine
