// The event contracts: IEventArgs (arguments of a raise), IEvent<> and the typed IEvent<T>.
#pragma once

#include <memory>

#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "object_essentials/binder_providers.h"
#include "object_essentials/object_item.h"

namespace Vantrel::ObjectEssentials {

// Marks a class as the arguments of an event raise.
class IEventArgs {
  public:
    virtual ~IEventArgs() = default;
};

template <class T = void>
class IEvent;

template <>
class IEvent<void> : public virtual IObjectItem,
                     public virtual IBaseBinderProvider,
                     public virtual IBinderProvider<IEvent<void>&> {
  public:
    // Plain subscribers, called last in a raise.
    virtual Engine::Event<IEvent<>&>& Raised() = 0;
    // The arguments of the last raise (may be empty).
    virtual std::shared_ptr<IEventArgs> ArgsValue() const = 0;
    // The caller of the last raise (nullptr when none or destroyed).
    virtual Engine::Object* Caller() const = 0;
    // Stores the arguments and the caller, then notifies the typed binder, the base binder and
    // the plain subscribers, in that order.
    virtual void Raise(Engine::Object* caller, std::shared_ptr<IEventArgs> args) = 0;
};

// An event whose arguments are a T (a class derived from IEventArgs).
template <class T>
class IEvent : public virtual IEvent<void> {
  public:
    using IEvent<void>::Raise;
    // The last arguments as a T: empty when there were none; InvalidCastError for another type.
    virtual std::shared_ptr<T> Args() const {
        std::shared_ptr<IEventArgs> a = ArgsValue();
        if (!a) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(a);
        if (!typed) throw Engine::InvalidCastError("The event's arguments are of another type");
        return typed;
    }
    virtual void Raise(Engine::Object* caller, std::shared_ptr<T> args) {
        Raise(caller, std::static_pointer_cast<IEventArgs>(std::move(args)));
    }
};

}  // namespace Vantrel::ObjectEssentials
