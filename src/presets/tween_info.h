// A tween setting read from the presets: the easing curve over normalised time 0..1 and how long
// the movement takes.
#pragma once

#include "engine/core/fields.h"
#include "engine/math/curve.h"

namespace Vantrel::Presets {

struct TweenInfo {
    // The easing curve, evaluated over normalised time 0..1.
    Engine::AnimationCurve curve;
    // The duration in seconds.
    float time = 0;

    bool operator==(const TweenInfo&) const = default;
    // Saved as {"curve": [...keys], "time": seconds}.
    void Fields(Engine::FieldVisitor& f) {
        f("curve", curve);
        f("time", time);
    }
};

}  // namespace Vantrel::Presets
