// Keyed animation curves: the easing shapes of tweens and panel animations, authored as key lists.
#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent makes the
// segment it bounds a step that holds the left key's value.
struct Keyframe {
    float time, value, inTangent = 0, outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

// A piecewise cubic Hermite curve over its keys, held constant before the first and after the last.
class AnimationCurve {
  public:
    // An empty curve (evaluates to 0).
    AnimationCurve() = default;
    // A curve over the given keys in any order; throws OutOfRangeError for a key time that
    // is NaN or infinite.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // As above, from a brace list.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // The value at time t (see the class comment); 0 for a curve without keys.
    float Evaluate(float t) const;
    // The keys, sorted by time (keys with equal times keep the order they were added in).
    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Replaces every key; same rules as the constructor.
    void SetKeys(std::vector<Keyframe> keys);
    // Inserts a key in time order, after any key with the same time, and returns its index;
    // throws OutOfRangeError for a NaN or infinite time.
    int AddKey(Keyframe key);
    // Inserts a key with flat tangents; returns its index.
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Number of keys.
    int Length() const { return static_cast<int>(_keys.size()); }
    // Time of the first key; 0 for a curve without keys.
    float MinTime() const;
    // Time of the last key; 0 for a curve without keys.
    float MaxTime() const;

    // A straight line from (t0, v0) to (t1, v1); flat when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Slow at both ends (flat tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Starts slow and arrives at full speed (a quadratic ease-in).
    static AnimationCurve EaseIn(float t0, float v0, float t1, float v1);
    // Starts at full speed and arrives slowly (the mirror of EaseIn).
    static AnimationCurve EaseOut(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    // Same keys in the same order.
    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine
