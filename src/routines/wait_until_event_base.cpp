/*
 * Completion is a shared heap flag that the event handler raises and routines poll once a frame,
 * so they never touch the wait object itself.
 */
#include "routines/wait_until_event_base.h"

#include <fmt/format.h>

#include "engine/core/errors.h"

WaitUntilEventBase::WaitUntilEventBase(Engine::Object* t, const std::string& eventName) {
    if (!t)
        throw Engine::InvalidOperationError(
            fmt::format("WaitUntilEvent needs a live target to wait for \"{}\"", eventName));
    target = t;
}

WaitUntilEventBase::~WaitUntilEventBase() {
    // Empty when the wait already completed, or when the derived constructor threw before
    // subscribing.
    if (unsubscribe_) unsubscribe_();
}

void WaitUntilEventBase::ThrowNotFound(const std::string& eventName) const {
    Engine::Object* t = target.GetObject();
    throw Engine::InvalidOperationError(
        fmt::format("Event \"{}\" with these arguments was not found on {}", eventName,
                    t ? t->ClassName() : std::string("the target")));
}

void WaitUntilEventBase::CompleteAndRemoveEventHandler() {
    // The member is emptied before the call, so neither a repeated completion nor the destructor
    // unsubscribes twice.
    if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
    eventDelegate = 0;
    *completed_ = true;
}

Engine::Routine WaitUntilEventBase::AsRoutine() const {
    return WaitFor(completed_);
}

// By value, so the coroutine frame owns a share of the flag.
Engine::Routine WaitUntilEventBase::WaitFor(std::shared_ptr<const bool> completed) {
    while (!*completed) co_await Engine::NextFrame();
}
