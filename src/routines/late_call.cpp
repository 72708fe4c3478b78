/*
 * Runs a callback when a polled condition turns true. Create records in _isMineObject whether the
 * carrying object goes too at the end; the Routine started by Call and Cancel both leave through
 * CompleteAndDestroy.
 */
#include "routines/late_call.h"

#include "engine/core/errors.h"
#include "engine/scene/world.h"

LateCall* LateCall::Create(Engine::SceneObject* host) {
    if (host) return host->AddComponent<LateCall>();
    LateCall* call = Engine::SceneObject::Create("LateCall")->AddComponent<LateCall>();
    call->_isMineObject = true;
    return call;
}

Engine::RoutineHandle LateCall::Call(Condition condition, Action onFinished) {
    // The completion holds a Ref, not `this`: if the component is gone by then, onFinished is not
    // called.
    Engine::Ref<LateCall> self(this);
    return StartRoutine(
        CallAfterConditionRoutine(std::move(condition), [self, onFinished = std::move(onFinished)] {
            if (LateCall* c = self.Get()) c->CompleteAndDestroy(onFinished);
        }));
}

Engine::Routine LateCall::CallAfterConditionRoutine(Condition condition, Action completion) {
    if (!condition)
        throw Engine::InvalidOperationError("The condition is required to call the routine");
    while (!condition()) co_await Engine::NextFrame();
    if (completion) completion();
}

void LateCall::CompleteAndDestroy(const Action& onFinished) {
    Engine::Ref<LateCall> self(this);
    if (onFinished) onFinished();
    // onFinished may have destroyed this component, and _isMineObject must not be read after that.
    if (!self) return;
    if (_isMineObject)
        Engine::Destroy(&Owner());
    else
        Engine::Destroy(this);
}

void LateCall::Cancel() {
    StopAllRoutines();
    CompleteAndDestroy(nullptr);
}
