// LateCall: calls back once a condition holds, then removes itself (or its own object) at the end
// of that frame. The one-shot "do this when ready" of the game.
#pragma once

#include <functional>

#include "engine/scene/component.h"

class LateCall : public Engine::Component {
  public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    // Adds a LateCall to `host` when it is live, else to a new object named "LateCall" of its own.
    static LateCall* Create(Engine::SceneObject* host = nullptr);

    // Starts CallAfterConditionRoutine on this component; when the condition holds,
    // CompleteAndDestroy(onFinished) runs.
    Engine::RoutineHandle Call(Condition condition, Action onFinished = nullptr);
    // Tests `condition` at once and then once per frame; calls completion when it holds. The
    // condition is required (InvalidOperationError at the first step).
    static Engine::Routine CallAfterConditionRoutine(Condition condition, Action completion);
    // Calls onFinished, then destroys this component (or its own object) at the end of the frame.
    void CompleteAndDestroy(const Action& onFinished);
    // Stops the pending call without calling anything, and removes itself as CompleteAndDestroy.
    void Cancel();

    bool IsMineObject() const { return _isMineObject; }

  private:
    bool _isMineObject = false;
};
