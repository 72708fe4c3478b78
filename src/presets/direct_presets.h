// The concrete collection whose entries store the value itself; every collection asset class
// derives from it. Saved as {"keyAndValues": [{"key", "value"} or {"key", "useAnotherPreset":
// true, "sourcePresetKey"}], "childPresets": [{"asset": ...}]}.
#pragma once

#include <functional>
#include <vector>

#include "presets/key_and_value.h"
#include "presets/presets.h"

namespace Vantrel::Presets {

template <class T>
class DirectPresets : public Presets<T> {
  public:
    // An entry holding its value as is.
    class DirectKeyAndValue : public KeyAndValue<T, T> {
      public:
        T ConvertToValue(const T& v) const override { return v; }
    };

    // The name of the saved entry list.
    static constexpr const char* KEY_VALUE_FIELD = "keyAndValues";

    // The collection's own entries, in list order (saved).
    std::vector<DirectKeyAndValue> keyAndValues;

    std::vector<const IKeyAndValue<T>*> KeyAndValues() const override {
        std::vector<const IKeyAndValue<T>*> out;
        out.reserve(keyAndValues.size());
        for (const auto& e : keyAndValues) out.push_back(&e);
        return out;
    }

    // Adds an own entry holding `value` (collections built in code).
    void Add(std::string key, T value) {
        DirectKeyAndValue e;
        e.key = std::move(key);
        e.value = std::move(value);
        keyAndValues.push_back(std::move(e));
    }
    // Adds an own entry that takes its value from `sourceKey`.
    void AddReference(std::string key, std::string sourceKey) {
        DirectKeyAndValue e;
        e.key = std::move(key);
        e.useAnotherPreset = true;
        e.sourcePresetKey = std::move(sourceKey);
        keyAndValues.push_back(std::move(e));
    }

    void Fields(Engine::FieldVisitor& f) override {
        Presets<T>::Fields(f);
        f(KEY_VALUE_FIELD, keyAndValues);
    }

    std::function<void()> ResetForReload() override {
        auto restoreBase = Presets<T>::ResetForReload();
        auto entries = keyAndValues;
        keyAndValues.clear();
        return [this, restoreBase, entries] {
            restoreBase();
            keyAndValues = entries;
        };
    }
};

}  // namespace Vantrel::Presets
