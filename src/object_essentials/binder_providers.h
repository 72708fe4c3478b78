// The two ways a record hands out its binders: the type-erased one and the typed one.
#pragma once

#include <any>

#include "object_essentials/binder.h"

namespace Vantrel::ObjectEssentials {

// A record with a binder whose callbacks receive the value type-erased.
class IBaseBinderProvider {
  public:
    virtual ~IBaseBinderProvider() = default;
    virtual ::Vantrel::ObjectEssentials::Binder<std::any>& BaseBinder() = 0;
};

// A record with a binder whose callbacks receive a T.
template <class T>
class IBinderProvider {
  public:
    virtual ~IBinderProvider() = default;
    virtual ::Vantrel::ObjectEssentials::Binder<T>& Binder() = 0;
};

}  // namespace Vantrel::ObjectEssentials
