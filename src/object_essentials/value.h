// Value records: data assets holding one value with an initial value, optionally kept in the
// preferences store under the record's own id, announcing every change to three audiences (the
// type-erased binder, the Changed event and the typed binder, in that order). Value<> is the
// untyped base, Value<T> the typed one.
#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "object_essentials/i_value.h"
#include "object_essentials/object_scriptable.h"
#include "object_essentials/pref_manager.h"

namespace Vantrel::ObjectEssentials {

template <class T = void>
class Value;

template <>
class Value<void> : public ObjectScriptable, public virtual IValue<> {
  public:
    // A new record gets a fresh GUID as id; loading replaces it by the saved one.
    Value();

    void Fields(Engine::FieldVisitor& f) override;

    Engine::Event<IValue<>&>& Changed() override { return changed_; }
    ::Vantrel::ObjectEssentials::Binder<std::any>& BaseBinder() override { return baseBinder_; }
    std::any GetValue() override = 0;
    void SetValue(const std::any& value) override = 0;
    // Runs the three notifications of a Set.
    virtual void OnChangedEvent();
    // The author's "clear" action: ClearValue().
    virtual void ClearValueContext() { ClearValue(); }
    // Forgets the stored value: deletes the key and restores the initial value (no notification).
    virtual void ClearValue() = 0;
    // Writes the current value to the log.
    void PrintValue();

    // The preferences key of the value.
    std::string id;
    // In memory only: never read from or written to the store.
    bool isTemp = false;

  protected:
    // The current value as text, for PrintValue.
    virtual std::string ValueText() = 0;
    // Warns when a persistent record loaded from a file kept the id made at construction: the file
    // has no id, so the stored value would be lost at the next start.
    void CheckSavedId() const;

  private:
    Engine::Event<IValue<>&> changed_;
    ::Vantrel::ObjectEssentials::Binder<std::any> baseBinder_;
    std::string generatedId_;
};

template <class T>
class Value : public Value<void>, public virtual IValue<T> {
  public:
    void Fields(Engine::FieldVisitor& f) override {
        Value<void>::Fields(f);
        f("_initialValue", _initialValue);
    }

    // The current value: a persistent record reads the store once, then serves its copy.
    T Get() override {
        if (isTemp || Cached) return _value;
        Cached = true;
        _value = PrefManager::Get<T>(id, _initialValue);
        return _value;
    }
    // Stores `value` (in the preferences too unless temporary) and notifies.
    void Set(T value) override {
        _value = std::move(value);
        if (!isTemp) PrefManager::Set<T>(id, _value);
        OnChangedEvent();
    }
    ::Vantrel::ObjectEssentials::Binder<T>& Binder() override { return binder_; }

    std::any GetValue() override { return std::any(Get()); }
    void SetValue(const std::any& value) override {
        const T* v = std::any_cast<T>(&value);
        if (!v)
            throw Engine::InvalidCastError("The value " + ToString() + " cannot be set from a " +
                                           (value.has_value() ? "value of another type" : "none"));
        Set(*v);
    }
    void OnChangedEvent() override {
        Value<void>::OnChangedEvent();
        binder_.Raised(Get());
    }
    void ClearValue() override {
        if (isTemp) {
            Engine::Log::Info("The Value is Temp");
            return;
        }
        _value = _initialValue;
        PrefManager::Delete(id);
        Engine::Log::Info(Name() + " Cleared!");
    }
    void ResetOnBuild() override { Reset(); }

    // Loaded or enabled: the next read goes to the store again.
    void OnEnable() override {
        CheckSavedId();
        if (!isTemp) Reset();
    }
    // Unloaded or disabled.
    void OnDisable() override {
        if (!isTemp) Reset();
    }

    operator T() { return Get(); }  // NOLINT: a value record reads as its value

    T _initialValue{};
    // The working copy; the zero value of T until read or set.
    T _value{};
    // Whether `_value` came from the store; never set for temporary records.
    bool Cached = false;

  protected:
    std::string ValueText() override {
        if constexpr (std::is_same_v<T, std::string>)
            return Get();
        else
            return ValueJson<T>::ToJson(Get()).dump();
    }

  private:
    void Reset() {
        Cached = false;
        _value = _initialValue;
    }
    ::Vantrel::ObjectEssentials::Binder<T> binder_;
};

}  // namespace Vantrel::ObjectEssentials
