// INormalizedAnimation: an animation that walks a normalized time range as a Routine and hands
// the animated value to a callback on every step.
#pragma once

#include <functional>

#include "engine/routine/routine.h"

namespace Vantrel::Essentials::UI {

class INormalizedAnimation {
  public:
    using FrameCallback = std::function<void(float)>;
    using CompleteCallback = std::function<void()>;

    virtual ~INormalizedAnimation() = default;
    // A Routine that calls onFrame with the value on each step and onComplete at its end, taking
    // about `time` seconds from the normalized start `startNormTime`.
    virtual Engine::Routine Anim(FrameCallback onFrame, CompleteCallback onComplete, float time,
                                 float startNormTime) = 0;
};

}  // namespace Vantrel::Essentials::UI
