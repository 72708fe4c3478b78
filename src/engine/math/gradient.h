// Colour gradients over [0, 1]: colour and alpha are keyed separately and combined on evaluation.
#pragma once

#include <vector>

#include "engine/math/color.h"

namespace Engine {

// A colour (its alpha is ignored) placed at a time of the gradient.
struct GradientColorKey {
    Color color;
    float time = 0;
    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
    constexpr bool operator==(const GradientColorKey&) const = default;
};

// An alpha value placed at a time of the gradient.
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

// How a gradient fills the time between two keys.
enum class GradientMode {
    Blend,  // linear blend of the neighbouring keys
    Fixed,  // the value of the key at or after t, in steps
};

// Colour over time; before the first key and after the last the end keys hold.
class Gradient {
  public:
    // Most keys of each kind a gradient holds.
    static constexpr int MaxKeys = 8;

    // White from 0 to 1.
    Gradient();
    // A gradient over the given keys in any order; same rules as SetKeys.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // The colour at time t: rgb from the colour keys, a from the alpha keys.
    Color Evaluate(float t) const;
    // Replaces all keys (sorted by time; an empty list means white or opaque). Throws
    // OutOfRangeError, leaving the gradient unchanged, for more than MaxKeys keys of a kind or a
    // time that is NaN or infinite.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // Colour keys sorted by time.
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    // Alpha keys sorted by time.
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    GradientMode Mode() const { return _mode; }
    // Changes the blend mode.
    void SetMode(GradientMode mode) { _mode = mode; }

    // Same keys and mode.
    bool operator==(const Gradient&) const = default;

  private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace Engine
