// WaitUntilEventBase: a wait object that stops waiting at the first raising of an event found by
// name on a target object. The typed variants are WaitUntilEvent<Args...>.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "routines/named_events.h"

class WaitUntilEventBase {
  public:
    // The handler stays subscribed only while this object lives: it unsubscribes on destruction,
    // so it cannot be copied or moved (the subscribed handler points at it).
    WaitUntilEventBase(const WaitUntilEventBase&) = delete;
    WaitUntilEventBase& operator=(const WaitUntilEventBase&) = delete;
    virtual ~WaitUntilEventBase();

    // The wait-object test: true until the event was raised.
    bool KeepWaiting() const { return !IsCompleted(); }
    bool IsCompleted() const { return *completed_; }
    // Unsubscribes the handler from the target's event (when the target still lives), then marks
    // the wait completed.
    void CompleteAndRemoveEventHandler();
    // A Routine that ends once the wait is completed (at once when it already is). It only shares
    // the completed flag, so it may outlive this object; it then ends only if the event was raised.
    Engine::Routine AsRoutine() const;

    // The object whose event is awaited.
    Engine::Ref<Engine::Object> target;
    // The event as found on the target's type.
    EventInfo eventInfo;
    // The subscription of the handler (its token on the target's event; 0 once removed).
    std::uint64_t eventDelegate = 0;

  protected:
    // Stores the target and checks it; throws InvalidOperationError for a missing target.
    WaitUntilEventBase(Engine::Object* target, const std::string& eventName);
    // Throws InvalidOperationError naming the event and the target when the lookup failed.
    [[noreturn]] void ThrowNotFound(const std::string& eventName) const;
    // Set by the typed constructor once it subscribed.
    std::function<void()> unsubscribe_;

  private:
    static Engine::Routine WaitFor(std::shared_ptr<const bool> completed);
    std::shared_ptr<bool> completed_ = std::make_shared<bool>(false);
};
