#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/errors.h"

namespace Engine {
namespace {
// A NaN time would break the ordering every lookup relies on (and make std::sort undefined); an
// infinite one makes its segment's length infinite and every value in it NaN.
void RequireFiniteTime(const Keyframe& key) {
    if (!std::isfinite(key.time)) {
        throw OutOfRangeError("AnimationCurve: key time " + std::to_string(key.time) +
                              " is not finite");
    }
}

bool EarlierTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Slope of the chord, or flat when both ends share a time (no finite slope exists).
float Slope(float t0, float v0, float t1, float v1) {
    return t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) RequireFiniteTime(k);
    std::stable_sort(keys.begin(), keys.end(), EarlierTime);
    _keys = std::move(keys);
}

int AnimationCurve::AddKey(Keyframe key) {
    RequireFiniteTime(key);
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierTime);
    return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

float AnimationCurve::MinTime() const {
    return _keys.empty() ? 0.0f : _keys.front().time;
}

float AnimationCurve::MaxTime() const {
    return _keys.empty() ? 0.0f : _keys.back().time;
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0.0f;
    // Written so that a NaN t falls into the first branch instead of reading past the keys.
    if (!(t > _keys.front().time)) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;

    // First key strictly after t; the key before it is at or before t, so the segment is not empty.
    auto right = std::upper_bound(_keys.begin(), _keys.end(), t,
                                  [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float m = Slope(t0, v0, t1, v1);
    return AnimationCurve{Keyframe{t0, v0, m, m}, Keyframe{t1, v1, m, m}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::EaseIn(float t0, float v0, float t1, float v1) {
    const float m = 2.0f * Slope(t0, v0, t1, v1);
    return AnimationCurve{Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, m, m}};
}

AnimationCurve AnimationCurve::EaseOut(float t0, float v0, float t1, float v1) {
    const float m = 2.0f * Slope(t0, v0, t1, v1);
    return AnimationCurve{Keyframe{t0, v0, m, m}, Keyframe{t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve{Keyframe{t0, v, 0, 0}, Keyframe{t1, v, 0, 0}};
}

}  // namespace Engine
