// AnimationInfo: the editor record of one show or hide animation (its curve and its duration).
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/math/curve.h"

namespace Vantrel::Essentials::UI {

// The motion an animation stands for; carried with the record, nothing reads it.
enum class AnimationType : std::int32_t {
    LeftSlide = 0,
    RightSlide = 1,
    TopSlide = 2,
    DownSlide = 3,
    ScaleOut = 4,
    ScaleIn = 5,
};

struct AnimationInfo {
    AnimationType type = AnimationType::LeftSlide;
    Engine::AnimationCurve curve;  // walked over its key range
    float speed = 0;               // the duration in seconds

    // The editor-set fields, in order.
    void Fields(Engine::FieldVisitor& f) {
        f("type", type);
        f("curve", curve);
        f("speed", speed);
    }
};

}  // namespace Vantrel::Essentials::UI
