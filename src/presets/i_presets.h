// The collection contract every preset reader goes through. IPresets<> is the untyped contract
// (values travel as std::any); IPresets<T> adds typed reads for one value type.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "presets/zero_value.h"

namespace Vantrel::Presets {

template <class T = void>
class IPresets;

template <>
class IPresets<void> {
  public:
    virtual ~IPresets() = default;
    // Subscribes `handler` (keyed by `owner`) to the collection's change notification.
    virtual void SubscribeUpdated(Engine::EventOwner owner, std::function<void()> handler) = 0;
    // Removes every change handler of `owner`.
    virtual void UnsubscribeUpdated(Engine::EventOwner owner) = 0;
    // The value under `key` type-erased, or `def` when the key is absent; `def` must hold the
    // collection's value type (otherwise Engine::InvalidCastError).
    virtual std::any GetValue(const std::string& key, const std::any& def) = 0;
    virtual bool HasKey(const std::string& key) = 0;
};

template <class T>
class IPresets : public virtual IPresets<void> {
  public:
    // The value under `key`, or the zero value of T.
    virtual T operator[](const std::string& key) = 0;
    // The value under `key`, or `def` (the zero value of T when left out).
    virtual T Get(const std::string& key, const T& def = ZeroValue<T>()) = 0;
};

}  // namespace Vantrel::Presets
