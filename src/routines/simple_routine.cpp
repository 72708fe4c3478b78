/*
 * Builds coroutines that wait, chain, merge and move values, and hosts them on a component that
 * can remove itself afterwards. Float and angle moves end up in MoveCore; the curve, vector and
 * quaternion forms reduce to a float move and map the number back in the callback. Hosted methods
 * start a builder's Routine with a callback from Completion, which leads through FinishAndDestroy
 * to ApplyAutoDestruct. MergeParallel tracks unfinished children in a shared list that it polls
 * through WaitUntilRoutine.
 */
#include "routines/simple_routine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/errors.h"
#include "engine/core/motion.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/scene/world.h"

using Engine::Routine;

namespace {

// An empty std::function throws when called, so absent callbacks are filtered out here.
void Call(const SimpleRoutine::Action& a) {
    if (a) a();
}
void Call(const SimpleRoutine::FloatAction& a, float v) {
    if (a) a(v);
}

// The per-step limit; a NaN (an infinite speed in a paused frame, a NaN speed) counts as "reach
// the end now" rather than poisoning the value.
float StepLimit(float speed) {
    const float limit = speed * Engine::Time::deltaTime;
    return std::isnan(limit) ? std::numeric_limits<float>::infinity() : limit;
}

// Returns `target` itself once it is within reach, so it can't overshoot: from 2 to 5 with limit 2
// gives 4, then 5. An infinite limit arrives in one step.
float Towards(float current, float target, float limit) {
    if (std::abs(target - current) <= limit) return target;
    return current + (target > current ? 1.0f : -1.0f) * limit;
}

// The signed shortest angle from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference, so a negative result is lifted by 360 before the
    // half-turn test: 350 to 10 gives -340, then 20; 10 to 350 gives 340, then -20.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// denorm_min is the smallest positive float, so this holds only for a difference of exactly 0;
// close values still count as a move.
bool Equal(float a, float b) {
    return std::abs(b - a) < std::numeric_limits<float>::denorm_min();
}

bool NotReached(float start, float end, float current) {
    return start < end ? current < end : current > end;
}

// The loop reports the values short of the end, and `end` itself is reported once after it. From 0
// to 1 in steps of 0.4 the callback gets 0.4, 0.8 and 1.
Routine MoveCore(float start, float end, SimpleRoutine::FloatAction onCallOnFrame,
                 SimpleRoutine::Action onFinished, SimpleRoutine::SpeedFunction speed,
                 bool angular) {
    if (!speed) speed = [](float) { return 1.0f; };
    if (Equal(start, end)) {
        Call(onFinished);
        co_return;
    }
    float current = start;
    for (;;) {
        const float limit = StepLimit(speed(current));
        // Turning recomputes the shortest delta each step and lets `current` run past 360 or below
        // 0 without wrapping: 350 to 10 in steps of 5 reports 355, 360, 365, 370 and last 10. In
        // such a wrap only the snap to `end` itself makes NotReached false.
        if (angular) {
            const float delta = DeltaAngle(current, end);
            current =
                (-limit < delta && delta < limit) ? end : Towards(current, current + delta, limit);
        } else {
            current = Towards(current, end, limit);
        }
        if (!NotReached(start, end, current)) break;
        Call(onCallOnFrame, current);
        co_await Engine::NextFrame();
    }
    Call(onCallOnFrame, end);
    Call(onFinished);
}

// The merged Routine's bookkeeping outlives any one of its children.
struct Remaining {
    std::vector<std::size_t> indices;
};

// The children of a parallel merge, owned by the merge's frame: when the merge ends or is
// stopped, whatever of them still runs is stopped with it.
struct MergeChildren {
    Engine::RoutineScheduler* scheduler = nullptr;
    std::vector<Engine::RoutineHandle> handles;  // by index in the merged list

    MergeChildren() = default;
    MergeChildren(const MergeChildren&) = delete;
    MergeChildren& operator=(const MergeChildren&) = delete;
    // Runs when the merge's frame goes away, on a normal end as well as on a stop.
    ~MergeChildren() {
        if (!scheduler) return;
        for (Engine::RoutineHandle h : handles) scheduler->Stop(h);
    }
};

// Runs one child of a parallel merge and marks it done also when it throws, so the merge is not
// left waiting for ever; the exception still reaches the scheduler and is logged.
Routine RunThenMark(Routine routine, SimpleRoutine::Action done) {
    std::exception_ptr failure;
    try {
        co_await std::move(routine);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the rethrow, as nothing after that would run. A child that is stopped does not
    // get here; the merge's poll marks it instead.
    if (done) done();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

// ---- builders ----

Routine SimpleRoutine::MergeParallel(std::vector<Routine> routines,
                                     Engine::Ref<Engine::Component> targetHost,
                                     std::function<void(std::size_t)> completedSingle,
                                     Action allCompleted) {
    std::vector<Routine> list = std::move(routines);
    auto remaining = std::make_shared<Remaining>();
    for (std::size_t i = 0; i < list.size(); ++i) remaining->indices.push_back(i);

    MergeChildren children;
    // Read inside the body, which runs only once the Routine is stepped, so both values describe
    // whatever is running the merge.
    children.scheduler = Engine::RoutineScheduler::Current();
    const Engine::RoutineHostKey ownHost = Engine::RoutineScheduler::CurrentHost();
    children.handles.resize(list.size());
    // Called from a child's own completion and from the poll below, so the search keeps an index
    // from being reported twice.
    auto finish = [remaining, completedSingle](std::size_t i) {
        if (std::find(remaining->indices.begin(), remaining->indices.end(), i) ==
            remaining->indices.end())
            return;
        if (completedSingle) completedSingle(i);
        std::erase(remaining->indices, i);
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        Action done = [finish, i] { finish(i); };
        Routine wrapped = RunThenMark(std::move(list[i]), std::move(done));
        // Looked up for each child: if the host goes away while children are being started, the
        // rest run on the merge's own host.
        if (Engine::Component* host = targetHost.Get())
            children.handles[i] = host->StartRoutine(std::move(wrapped));
        else
            children.handles[i] = children.scheduler->Start(std::move(wrapped), ownHost);
    }
    // A child that no longer runs without having finished was stopped (by its host, or by its
    // host's destruction or deactivation): it counts as finished.
    // Named first: see the note on lambdas in co_await expressions in engine/routine/routine.h.
    std::function<bool()> allDone = [remaining, finish, &children] {
        // A copy, because finish erases from the shared list during this loop. With {0, 2} left
        // and child 2 stopped, the loop reports 2, leaves {0} and returns false, so the merge
        // waits another frame.
        const std::vector<std::size_t> left = remaining->indices;
        for (std::size_t i : left)
            if (!children.scheduler->IsRunning(children.handles[i])) finish(i);
        return remaining->indices.empty();
    };
    // The poll tests before it waits, so an empty list completes in the same step. Its reference
    // to `children` holds because this frame stays suspended here while the poll runs.
    co_await WaitUntilRoutine(std::move(allDone));
    Call(allCompleted);
}

Routine SimpleRoutine::MergeSequence(std::vector<Routine> routines, Action completed,
                                     float delayBetween) {
    std::vector<Routine> list = std::move(routines);
    for (Routine& r : list) {
        // A routine that throws ends the sequence here, skipping the later ones and `completed`.
        // Three routines with delayBetween 0.5 add 1.5 seconds of waiting in all.
        co_await std::move(r);
        if (delayBetween > 0) co_await Engine::WaitSeconds(delayBetween);
    }
    Call(completed);
}

Routine SimpleRoutine::DelayRoutine(float delay, Action onFinished) {
    co_await Engine::WaitSeconds(delay);
    Call(onFinished);
}

Routine SimpleRoutine::WaitUntilRoutine(std::function<bool()> condition, Action completed) {
    if (!condition)
        throw Engine::InvalidOperationError("The condition is required to call the routine");
    while (!condition()) co_await Engine::NextFrame();
    Call(completed);
}

Routine SimpleRoutine::WrapRoutine(Routine routine, Action completed) {
    co_await std::move(routine);
    Call(completed);
}

Routine SimpleRoutine::LerpNormalizedRoutine(FloatAction onCallOnFrame, Action onFinished,
                                             float lerpSpeed, float startNormalized,
                                             float targetNormalized) {
    float current = startNormalized;
    for (;;) {
        // Capped at 1 so that a long frame lands on the target, not beyond it: speed 10 with a 0.2
        // s frame gives 2, used as 1.
        const float t = std::clamp(lerpSpeed * Engine::Time::deltaTime, 0.0f, 1.0f);
        current += (targetNormalized - current) * t;
        // Each step covers a share of the remaining distance. From 0 towards 1.1 with t at 0.5 the
        // value goes 0.55, 0.825, 0.9625, 1.03125; the last is not reported, and the call after
        // the loop passes 1 instead.
        if (current >= 1.0f) break;
        Call(onCallOnFrame, current);
        co_await Engine::NextFrame();
    }
    Call(onCallOnFrame, 1.0f);
    Call(onFinished);
}

Routine SimpleRoutine::MoveTowardsRoutine(float start, float end, FloatAction onCallOnFrame,
                                          Action onFinished, float speed) {
    SpeedFunction constant = [speed](float) { return speed; };
    co_await MoveCore(start, end, std::move(onCallOnFrame), std::move(onFinished),
                      std::move(constant), false);
}

Routine SimpleRoutine::MoveTowardsRoutine(float start, float end, FloatAction onCallOnFrame,
                                          Action onFinished, SpeedFunction speed) {
    return MoveCore(start, end, std::move(onCallOnFrame), std::move(onFinished), std::move(speed),
                    false);
}

Routine SimpleRoutine::MoveTowardsRoutine(Engine::AnimationCurve curve, FloatAction onCallOnFrame,
                                          Action onFinished, float time, bool reverse) {
    // Both key times must be read before the curve is moved into `shared` below.
    const float minT = curve.MinTime();
    const float maxT = curve.MaxTime();
    // Every tween of the game passes here: the player's animation speed applies to all of them.
    time = Engine::Motion::Duration(time);
    // Key time per second: keys from 0 to 2 played in 0.5 s give 4. Infinity makes MoveCore arrive
    // at its first step, even when delta time is 0. If both key times are equal, only onFinished
    // is called, with no value.
    const float speed = time > 0 ? (maxT - minT) / time : std::numeric_limits<float>::infinity();
    auto shared = std::make_shared<Engine::AnimationCurve>(std::move(curve));
    FloatAction onValue = [shared, onCallOnFrame](float v) {
        if (onCallOnFrame) onCallOnFrame(shared->Evaluate(v));
    };
    co_await MoveTowardsRoutine(reverse ? maxT : minT, reverse ? minT : maxT, std::move(onValue),
                                std::move(onFinished), speed);
}

Routine SimpleRoutine::MoveTowardsAngleRoutine(float start, float end, FloatAction onCallOnFrame,
                                               Action onFinished, float speed) {
    return MoveCore(
        start, end, std::move(onCallOnFrame), std::move(onFinished),
        [speed](float) { return speed; }, true);
}

Routine SimpleRoutine::EveryFrameRoutine(std::function<bool()> terminateFunc, Action frameFunction,
                                         Action onFinished) {
    if (!terminateFunc)
        throw Engine::InvalidOperationError("Terminate condition is required to call the routine");
    while (!terminateFunc()) {
        Call(frameFunction);
        co_await Engine::NextFrame();
    }
    Call(onFinished);
}

// ---- the component ----

SimpleRoutine* SimpleRoutine::Create(Engine::SceneObject* host, bool autoDestruct) {
    SimpleRoutine* routine;
    if (host) {
        routine = host->AddComponent<SimpleRoutine>();
        routine->IsMineObject = false;
    } else {
        routine = Engine::SceneObject::Create("SimpleRoutine")->AddComponent<SimpleRoutine>();
        routine->IsMineObject = true;
    }
    routine->AutoDestruct = autoDestruct;
    return routine;
}

// Wraps the caller's callback so that finishing also applies auto-destruct. If the component is
// gone by then, the Ref is empty and the callback does not run.
SimpleRoutine::Action SimpleRoutine::Completion(Action onFinished) {
    Engine::Ref<SimpleRoutine> self(this);
    return [self, onFinished = std::move(onFinished)] {
        if (SimpleRoutine* s = self.Get()) s->FinishAndDestroy(onFinished);
    };
}

// With AutoDestruct set, the component is destroyed as soon as onFinished returns, so a caller
// must not keep the pointer for a later operation. The other hosted methods work the same way.
Engine::RoutineHandle SimpleRoutine::Delay(float delay, Action onFinished) {
    return StartRoutine(DelayRoutine(delay, Completion(std::move(onFinished))));
}

Engine::RoutineHandle SimpleRoutine::WaitUntil(std::function<bool()> condition, Action action) {
    return StartRoutine(WaitUntilRoutine(std::move(condition), Completion(std::move(action))));
}

Engine::RoutineHandle SimpleRoutine::LerpNormalized(FloatAction onCallOnFrame, Action onFinished,
                                                    float lerpSpeed, float startNormalized,
                                                    float targetNormalized) {
    return StartRoutine(LerpNormalizedRoutine(std::move(onCallOnFrame),
                                              Completion(std::move(onFinished)), lerpSpeed,
                                              startNormalized, targetNormalized));
}

Engine::RoutineHandle SimpleRoutine::RunRoutine(Routine routine, Action completed) {
    return StartRoutine(WrapRoutine(std::move(routine), Completion(std::move(completed))));
}

Engine::RoutineHandle SimpleRoutine::CallRoutineForEveryFrame(std::function<bool()> terminateFunc,
                                                              Action frameFunction,
                                                              Action onFinished) {
    return StartRoutine(EveryFrameRoutine(std::move(terminateFunc), std::move(frameFunction),
                                          Completion(std::move(onFinished))));
}

Engine::RoutineHandle SimpleRoutine::MoveTowards(float start, float end, FloatAction onCallOnFrame,
                                                 Action onFinished, float speed) {
    // The overload called here adds the Completion, so onFinished is passed on unwrapped.
    return MoveTowards(start, end, std::move(onCallOnFrame), std::move(onFinished),
                       SpeedFunction([speed](float) { return speed; }));
}

Engine::RoutineHandle SimpleRoutine::MoveTowards(float start, float end, FloatAction onCallOnFrame,
                                                 Action onFinished, SpeedFunction speed) {
    return StartRoutine(MoveTowardsRoutine(start, end, std::move(onCallOnFrame),
                                           Completion(std::move(onFinished)), std::move(speed)));
}

Engine::RoutineHandle SimpleRoutine::MoveTowards(Engine::Vector3 start, Engine::Vector3 end,
                                                 std::function<void(Engine::Vector3)> onFrame,
                                                 Action onFinished, float speed) {
    const float distance = Engine::Vector3::Distance(start, end);
    FloatAction onValue = [start, end, onFrame = std::move(onFrame)](float n) {
        if (onFrame) onFrame(Engine::Vector3::Lerp(start, end, std::clamp(n, 0.0f, 1.0f)));
    };
    // The move runs over 0 to 1, so speed is divided by distance: 4 units at 2 per second give
    // 0.5, hence 2 seconds. With start equal to end and a positive speed the quotient is infinite,
    // and the first step calls onFrame once with the end position.
    return MoveTowards(0.0f, 1.0f, std::move(onValue), std::move(onFinished), speed / distance);
}

Engine::RoutineHandle SimpleRoutine::MoveTowards(Engine::Quaternion start, Engine::Quaternion end,
                                                 std::function<void(Engine::Quaternion)> onFrame,
                                                 Action onFinished, float normalizedSpeed) {
    FloatAction onValue = [start, end, onFrame = std::move(onFrame)](float n) {
        if (onFrame) onFrame(Engine::Quaternion::Lerp(start, end, n));
    };
    // The speed is a share of the whole turn, whatever its angle: at 0.5 a small and a large
    // rotation both take 2 seconds.
    return MoveTowards(0.0f, 1.0f, std::move(onValue), std::move(onFinished), normalizedSpeed);
}

Engine::RoutineHandle SimpleRoutine::MoveTowardsAngle(float start, float end,
                                                      FloatAction onCallOnFrame, Action onFinished,
                                                      float speed) {
    return StartRoutine(MoveTowardsAngleRoutine(start, end, std::move(onCallOnFrame),
                                                Completion(std::move(onFinished)), speed));
}

void SimpleRoutine::FinishAndDestroy(const Action& onFinished) {
    Engine::Ref<SimpleRoutine> self(this);
    Call(onFinished);
    // The callback may have destroyed this component (or its object) already.
    if (self) ApplyAutoDestruct();
}

void SimpleRoutine::StopRoutinesManually() {
    StopAllRoutines();
    ApplyAutoDestruct();
}

void SimpleRoutine::ApplyAutoDestruct() {
    // When false, the component stays and can host another operation. Otherwise an object made by
    // Create goes whole, while a caller's own object loses only this component.
    if (!AutoDestruct) return;
    // Immediately, not at the end of the frame: a caller may create the next one right away.
    if (IsMineObject)
        Engine::DestroyImmediate(&Owner());
    else
        Engine::DestroyImmediate(this);
}
