// WaitUntilEvent<Args...>: waits for the first raising of the target's event named `eventName`
// whose handlers take Args (none, one, two or three), optionally calling back with the arguments
// and keeping them in Result. Use it as a wait object (`co_await wait;`) or through AsRoutine().
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "routines/wait_until_event_base.h"

template <class... Args>
class WaitUntilEvent : public WaitUntilEventBase {
    static_assert(sizeof...(Args) <= 3, "WaitUntilEvent takes at most three event arguments");

  public:
    using Callback_t = std::function<void(Args...)>;

    // Finds the event on the target's type and subscribes; throws InvalidOperationError when the
    // target is missing or its type has no such event (nothing is subscribed then).
    WaitUntilEvent(Engine::Object* target, const std::string& eventName,
                   Callback_t callback = nullptr)
        : WaitUntilEventBase(target, eventName), _callback(std::move(callback)) {
        Engine::Event<Args...>* event = NamedEvents::Find<Args...>(target, eventName, &eventInfo);
        if (!event) ThrowNotFound(eventName);
        eventDelegate = event->Subscribe(this, [this](Args... args) { Callback(args...); });
        const std::uint64_t token = eventDelegate;
        Engine::Ref<Engine::Object> owner = this->target;
        const std::string name = eventName;
        // Looked up again when removing: the target may have been destroyed meanwhile.
        unsubscribe_ = [owner, name, token] {
            if (auto* e = NamedEvents::Find<Args...>(owner.GetObject(), name))
                e->UnsubscribeToken(token);
        };
    }

    // The handler: calls the callback, keeps the arguments, completes and unsubscribes, so only
    // the first raising after construction counts.
    void Callback(Args... args) {
        if (IsCompleted()) return;
        if (_callback) _callback(args...);
        Result.emplace(args...);
        CompleteAndRemoveEventHandler();
    }

    // The arguments of the raising that completed the wait; empty until then.
    std::optional<std::tuple<std::decay_t<Args>...>> Result;

  private:
    Callback_t _callback;
};
