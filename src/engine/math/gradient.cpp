#include "engine/math/gradient.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/errors.h"

namespace Engine {
namespace {
template <typename Key>
void Validate(const std::vector<Key>& keys, const char* kind) {
    if (keys.size() > static_cast<std::size_t>(Gradient::MaxKeys)) {
        throw OutOfRangeError(std::string("Gradient: ") + std::to_string(keys.size()) + " " + kind +
                              " keys, at most " + std::to_string(Gradient::MaxKeys) + " allowed");
    }
    for (const Key& k : keys) {
        // A NaN time would make the sort below undefined.
        if (!std::isfinite(k.time)) {
            throw OutOfRangeError(std::string("Gradient: a ") + kind + " key time is not finite");
        }
    }
}

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around t and the blend between them (fraction 0 = left key). Outside the keys
// both ends are the nearest key. keys must not be empty.
template <typename Key>
struct Bracket {
    const Key* left;
    const Key* right;
    float fraction;
};

template <typename Key>
Bracket<Key> Find(const std::vector<Key>& keys, float t, GradientMode mode) {
    const Key& first = keys.front();
    const Key& last = keys.back();
    // Negated compare so that a NaN t takes the first key instead of an arbitrary one.
    if (!(t > first.time)) return {&first, &first, 0};
    if (t >= last.time) return {&last, &last, 0};
    if (mode == GradientMode::Fixed) {
        auto at = std::lower_bound(keys.begin(), keys.end(), t,
                                   [](const Key& k, float time) { return k.time < time; });
        return {&*at, &*at, 0};
    }
    // First key strictly after t; the one before it is at or before t, so the span is not empty.
    auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float time, const Key& k) { return time < k.time; });
    const Key& l = *(right - 1);
    const Key& r = *right;
    return {&l, &r, (t - l.time) / (r.time - l.time)};
}

float Mix(float a, float b, float f) {
    return a + (b - a) * f;
}
}  // namespace

Gradient::Gradient()
    : _colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}},
      _alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    Validate(colorKeys, "colour");
    Validate(alphaKeys, "alpha");
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    Color out = Color::White();
    if (!_colorKeys.empty()) {
        auto [l, r, f] = Find(_colorKeys, t, _mode);
        out.r = Mix(l->color.r, r->color.r, f);
        out.g = Mix(l->color.g, r->color.g, f);
        out.b = Mix(l->color.b, r->color.b, f);
    }
    if (!_alphaKeys.empty()) {
        auto [l, r, f] = Find(_alphaKeys, t, _mode);
        out.a = Mix(l->alpha, r->alpha, f);
    }
    return out;
}

}  // namespace Engine
