// CurveNormalizedAnimation: walks the key range of an animation curve, reporting the curve's value
// on every frame; also the two number-walk Routine builders the panel animations are made of.
#pragma once

#include "engine/math/curve.h"
#include "ui_essentials/normalized_animation.h"

namespace Vantrel::Essentials::UI {

class CurveNormalizedAnimation : public NormalizedAnimation {
  public:
    // An animation over `curve` (which needs at least one key by the time it runs).
    explicit CurveNormalizedAnimation(Engine::AnimationCurve curve) : _curve(std::move(curve)) {}

    // The curve walk from the normalized offset `startTime`; see the curve MoveTowardsEnumerator.
    Engine::Routine Anim(FrameCallback onFrame, CompleteCallback onComplete, float time,
                         float startTime) override;

    // Walks the curve from minT + (maxT - minT) * offset to its last key over
    // max(time * (1 - offset), 0.01) seconds, reporting the curve value at each walked time.
    // Throws InvalidOperationError (when started) for a curve without keys.
    static Engine::Routine MoveTowardsEnumerator(Engine::AnimationCurve curve,
                                                 FrameCallback onCallOnFrame,
                                                 CompleteCallback onFinished, float time,
                                                 float offset);
    // Walks a number from `start` to `end` in `time` seconds: the first step at once, one step a
    // frame, the last reported value exactly `end`. Equal ends report nothing and finish at once.
    static Engine::Routine MoveTowardsEnumerator(float start, float end,
                                                 FrameCallback onCallOnFrame,
                                                 CompleteCallback onFinished, float time);

    const Engine::AnimationCurve& Curve() const { return _curve; }

  private:
    Engine::AnimationCurve _curve;
};

}  // namespace Vantrel::Essentials::UI
