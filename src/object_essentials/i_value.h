// The value contracts: IValue<> (the type-erased view every value record offers) and IValue<T>.
#pragma once

#include <any>

#include "engine/core/event.h"
#include "object_essentials/binder_providers.h"
#include "object_essentials/object_item.h"

namespace Vantrel::ObjectEssentials {

template <class T = void>
class IValue;

// A value seen without its type.
template <>
class IValue<void> : public virtual IObjectItem, public virtual IBaseBinderProvider {
  public:
    // Raised with the record after every Set.
    virtual Engine::Event<IValue<>&>& Changed() = 0;
    // The current value, type-erased.
    virtual std::any GetValue() = 0;
    // Sets the value from a type-erased one; InvalidCastError when it does not hold the value's
    // type.
    virtual void SetValue(const std::any& value) = 0;
};

// A value of type T.
template <class T>
class IValue : public virtual IValue<void>, public virtual IBinderProvider<T> {
  public:
    // The current value.
    virtual T Get() = 0;
    // Stores `value` and notifies every listener (also when it equals the current value).
    virtual void Set(T value) = 0;
};

}  // namespace Vantrel::ObjectEssentials
