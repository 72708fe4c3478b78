// Shortcuts for listening to event records by owner, typed or untyped.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/errors.h"
#include "object_essentials/event_contracts.h"

namespace Vantrel::ObjectEssentials {

class EventExtensions {
  public:
    // Binds `action` to the event's typed binder under `binding`; returns that binder.
    static BinderBase& Bind(IEvent<>& value, std::function<void(IEvent<>&)> action,
                            const Engine::Object* binding) {
        value.Binder().Bind(std::move(action), binding);
        return value.Binder();
    }
    // Binds a handler that passes the raised event and its arguments as a T to `action`. A raise
    // by an event that is not an IEvent<T> throws InvalidCastError.
    template <class T>
    static BinderBase& Bind(IEvent<T>& value,
                            std::function<void(IEvent<>&, std::shared_ptr<T>)> action,
                            const Engine::Object* binding) {
        value.Binder().Bind(
            [action = std::move(action)](IEvent<>& e) {
                auto* typed = dynamic_cast<IEvent<T>*>(&e);
                if (!typed) throw Engine::InvalidCastError("The raised event has other arguments");
                action(e, typed->Args());
            },
            binding);
        return value.Binder();
    }
    // Removes the owner's subscriptions from the event's typed binder.
    static void UnBind(IEvent<>& value, const Engine::Object* binding) {
        value.Binder().UnBind(binding);
    }
    // The last arguments when they are a T, otherwise empty.
    template <class T>
    static std::shared_ptr<T> GetArgs(const IEvent<>& value) {
        return std::dynamic_pointer_cast<T>(value.ArgsValue());
    }
};

}  // namespace Vantrel::ObjectEssentials
