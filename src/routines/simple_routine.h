// The building blocks every animation of the game is composed from (run side by side, one after
// another, wait, move a number towards a target, ease towards a target), and a component that
// hosts one such operation and can remove itself when it is done.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

class SimpleRoutine : public Engine::Component {
  public:
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;
    using SpeedFunction = std::function<float(float)>;

    // --- Routine builders: each returns a Routine that does nothing until it is run; absent
    // callbacks are skipped. Frame delta time below is Engine::Time::deltaTime (scaled). ---

    // Starts every routine on `targetHost` (their first steps run during the merged Routine's
    // first step), calls completedSingle with the index in `routines` of each one as it finishes,
    // and allCompleted once all have. Without a live targetHost they run on the host of the merged
    // Routine.
    // The merge owns its children. Stopping the merge (or its host) stops every child still
    // running, and no callback runs. A child stopped on its own (its host stopped its Routines, was
    // deactivated or destroyed) counts as finished: its completedSingle runs, at the merge's next
    // check (the next frame), and allCompleted follows once the others are done too. A child that
    // could not start (targetHost inactive) counts as finished in the same way.
    static Engine::Routine MergeParallel(std::vector<Engine::Routine> routines,
                                         Engine::Ref<Engine::Component> targetHost = nullptr,
                                         std::function<void(std::size_t)> completedSingle = nullptr,
                                         Action allCompleted = nullptr);
    // Runs the routines one after another, waiting delayBetween seconds (when > 0) after each one,
    // the last included; then calls completed.
    static Engine::Routine MergeSequence(std::vector<Engine::Routine> routines,
                                         Action completed = nullptr, float delayBetween = 0);
    // Waits `delay` seconds of scaled time, then calls onFinished.
    static Engine::Routine DelayRoutine(float delay, Action onFinished = nullptr);
    // Tests the condition at once and then once per frame; calls completed when it holds. The
    // condition is required (InvalidOperationError at the first step).
    static Engine::Routine WaitUntilRoutine(std::function<bool()> condition,
                                            Action completed = nullptr);
    // Runs `routine` as a nested Routine, then calls completed.
    static Engine::Routine WrapRoutine(Engine::Routine routine, Action completed = nullptr);
    // Eases from startNormalized towards targetNormalized by lerpSpeed × delta time each frame
    // and ends once the value reaches 1 (the last call gets exactly 1). Callers aim past 1 (1.1):
    // with a target of 1 or less it never ends.
    static Engine::Routine LerpNormalizedRoutine(FloatAction onCallOnFrame, Action onFinished,
                                                 float lerpSpeed, float startNormalized,
                                                 float targetNormalized);
    // Moves from start to end at `speed` units per second, calling onCallOnFrame with each value
    // (the first step at once, the last with exactly `end`), then onFinished. Equal start and end
    // call only onFinished.
    static Engine::Routine MoveTowardsRoutine(float start, float end, FloatAction onCallOnFrame,
                                              Action onFinished, float speed);
    // As above with a speed read each step at the value before the step (absent: 1).
    static Engine::Routine MoveTowardsRoutine(float start, float end, FloatAction onCallOnFrame,
                                              Action onFinished, SpeedFunction speed);
    // Runs along the curve's key times (backwards when reverse) so that it lasts `time` seconds,
    // passing the curve's value at each time; a time of 0 or less jumps to the end at once.
    static Engine::Routine MoveTowardsRoutine(Engine::AnimationCurve curve,
                                              FloatAction onCallOnFrame, Action onFinished,
                                              float time, bool reverse);
    // As the constant-speed move, in degrees, taking the shortest way round to `end`.
    static Engine::Routine MoveTowardsAngleRoutine(float start, float end,
                                                   FloatAction onCallOnFrame, Action onFinished,
                                                   float speed);
    // Each frame (the first at once): when terminateFunc holds, calls onFinished and ends, else
    // calls frameFunction. terminateFunc is required (InvalidOperationError at the first step).
    static Engine::Routine EveryFrameRoutine(std::function<bool()> terminateFunc,
                                             Action frameFunction, Action onFinished);

    // --- The component ---

    // Adds a SimpleRoutine to `host` when it is live, else to a new object named "SimpleRoutine"
    // that belongs to it (IsMineObject). Never null.
    static SimpleRoutine* Create(Engine::SceneObject* host = nullptr, bool autoDestruct = true);

    // The object carrying this component was made by Create for it.
    bool IsMineObject = false;
    // After a hosted operation completes or is stopped, destroy this component (or its own
    // object) at once.
    bool AutoDestruct = false;

    // Hosted operations: each starts the matching Routine on this component with a completion
    // that calls FinishAndDestroy(onFinished).
    Engine::RoutineHandle Delay(float delay, Action onFinished = nullptr);
    Engine::RoutineHandle WaitUntil(std::function<bool()> condition, Action action = nullptr);
    Engine::RoutineHandle LerpNormalized(FloatAction onCallOnFrame, Action onFinished,
                                         float lerpSpeed, float startNormalized,
                                         float targetNormalized);
    Engine::RoutineHandle RunRoutine(Engine::Routine routine, Action completed = nullptr);
    Engine::RoutineHandle CallRoutineForEveryFrame(std::function<bool()> terminateFunc,
                                                   Action frameFunction, Action onFinished);
    Engine::RoutineHandle MoveTowards(float start, float end, FloatAction onCallOnFrame,
                                      Action onFinished, float speed);
    Engine::RoutineHandle MoveTowards(float start, float end, FloatAction onCallOnFrame,
                                      Action onFinished, SpeedFunction speed);
    // From start to end at `speed` world units per second (a straight line).
    Engine::RoutineHandle MoveTowards(Engine::Vector3 start, Engine::Vector3 end,
                                      std::function<void(Engine::Vector3)> onFrame,
                                      Action onFinished, float speed);
    // From start to end by a normalised blend, `normalizedSpeed` of the way per second.
    Engine::RoutineHandle MoveTowards(Engine::Quaternion start, Engine::Quaternion end,
                                      std::function<void(Engine::Quaternion)> onFrame,
                                      Action onFinished, float normalizedSpeed);
    Engine::RoutineHandle MoveTowardsAngle(float start, float end, FloatAction onCallOnFrame,
                                           Action onFinished, float speed);

    // Calls onFinished, then applies the auto-destruct rule.
    void FinishAndDestroy(const Action& onFinished);
    // Stops every Routine on this component (no callback runs), then the auto-destruct rule.
    void StopRoutinesManually();

  private:
    Action Completion(Action onFinished);
    void ApplyAutoDestruct();
};
