/*
 * Rounds each vector component to the nearest integer, sending exact halves to the even neighbour.
 */
#include "routines/vector_extensions.h"

#include <cmath>

namespace {
// Halves to even regardless of the current floating-point rounding mode.
int RoundHalfEven(float f) {
    const float lower = std::floor(f);
    const float diff = f - lower;
    float r;
    // Since floor rounds down for negatives too, diff lies between 0 and 1: 2.5 gives 2, 3.5 gives
    // 4, -2.5 gives -2.
    if (diff > 0.5f)
        r = lower + 1;
    else if (diff < 0.5f)
        r = lower;
    else
        r = std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
    return static_cast<int>(r);
}
}  // namespace

Engine::Vector2Int VectorExtensions::RoundToInt(Engine::Vector2 v) {
    return {RoundHalfEven(v.x), RoundHalfEven(v.y)};
}

Engine::Vector3Int VectorExtensions::RoundToInt(Engine::Vector3 v) {
    return {RoundHalfEven(v.x), RoundHalfEven(v.y), RoundHalfEven(v.z)};
}
