/*
 * Walks a time value along a curve, frame by frame, and reports the curve's value at each step.
 * Anim passes its curve and callbacks to the curve overload, which turns the offset into a start
 * time and a shortened duration; the plain overload then moves from start to end at constant speed
 * and signals the finish.
 */
#include "ui_essentials/curve_normalized_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/time.h"

namespace Vantrel::Essentials::UI {

Engine::Routine CurveNormalizedAnimation::Anim(FrameCallback onFrame, CompleteCallback onComplete,
                                               float time, float startTime) {
    return MoveTowardsEnumerator(_curve, std::move(onFrame), std::move(onComplete), time,
                                 startTime);
}

namespace {
void ReportCurve(const Engine::AnimationCurve& curve, const INormalizedAnimation::FrameCallback& cb,
                 float t) {
    if (cb) cb(curve.Evaluate(t));
}
}  // namespace

Engine::Routine CurveNormalizedAnimation::MoveTowardsEnumerator(Engine::AnimationCurve curve,
                                                                FrameCallback onCallOnFrame,
                                                                CompleteCallback onFinished,
                                                                float time, float offset) {
    // The time range below comes from the keys, so an empty curve is refused first.
    if (curve.Length() == 0)
        throw Engine::InvalidOperationError("MoveTowardsEnumerator: the curve has no keys");
    const float minT = curve.MinTime();
    const float maxT = curve.MaxTime();
    // With keys from 0 to 2, an offset of 0.25 and a time of 1, the walk starts at 0.5 and lasts
    // 0.75 s.
    const float start = minT + (maxT - minT) * offset;
    // The floor keeps a zero or negative time positive. NaN passes through std::max, because the
    // comparison is false, and is caught by the walk.
    const float duration = std::max(time * (1 - offset), 0.01f);
    FrameCallback frame = [&curve, &onCallOnFrame](float t) {
        ReportCurve(curve, onCallOnFrame, t);
    };
    // `curve` and `onCallOnFrame` live in this frame, which outlives the awaited walk.
    co_await MoveTowardsEnumerator(start, maxT, std::move(frame), std::move(onFinished), duration);
}

Engine::Routine CurveNormalizedAnimation::MoveTowardsEnumerator(float start, float end,
                                                                FrameCallback onCallOnFrame,
                                                                CompleteCallback onFinished,
                                                                float time) {
    // Holds only when both ends are equal, as with a single-key curve; onFinished then runs
    // without a frame callback.
    if (std::abs(start - end) < std::numeric_limits<float>::denorm_min()) {
        if (onFinished) onFinished();
        co_return;
    }
    // A zero, negative or NaN time would never arrive (or walk away from the end): arrive now.
    const bool instant = !(time > 0);
    const float speed = std::abs(end - start) / time;
    float current = start;
    for (;;) {
        // The first step is taken before any wait, so the start value itself is not reported. From
        // 0 to 1 in 0.5 s the speed is 2, and a 0.1 s frame moves 0.2.
        const float step = speed * Engine::Time::deltaTime;
        if (instant)
            current = end;
        else
            current = start < end ? std::min(current + step, end) : std::max(current - step, end);
        // The clamping above makes arrival exact in both directions; the last frame callback gets
        // `end` itself, and onFinished follows in the same frame.
        if ((start < end && current >= end) || (start > end && current <= end)) {
            if (onCallOnFrame) onCallOnFrame(end);
            if (onFinished) onFinished();
            co_return;
        }
        if (onCallOnFrame) onCallOnFrame(current);
        co_await Engine::NextFrame();
    }
}

}  // namespace Vantrel::Essentials::UI
