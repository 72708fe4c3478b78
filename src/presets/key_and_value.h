// One saved collection entry: a key and either a stored value or the key of another entry to
// take the value from. A reference chain that comes back to a visited key is an error.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/fields.h"
#include "presets/i_key_and_value.h"
#include "presets/zero_value.h"

namespace Vantrel::Presets {

template <class TValue, class TRealValue>
class KeyAndValue : public IKeyAndValue<TRealValue> {
  public:
    // The entry's key.
    std::string key;
    // When set, the value comes from the entry named by sourcePresetKey.
    bool useAnotherPreset = false;
    // The stored value, used when useAnotherPreset is clear.
    TValue value = ZeroValue<TValue>();
    // The key of the entry to take the value from, used when useAnotherPreset is set.
    std::string sourcePresetKey;

    const std::string& Key() const override { return key; }

    TRealValue GetValue(const std::vector<const IKeyAndValue<TRealValue>*>& values,
                        std::unordered_set<std::string>* keys = nullptr) const override {
        std::unordered_set<std::string> chain;
        if (!keys) keys = &chain;
        if (useAnotherPreset) {
            if (keys->count(sourcePresetKey))
                throw Engine::InvalidOperationError("Cycling keys:" + sourcePresetKey);
            keys->insert(sourcePresetKey);
            for (const IKeyAndValue<TRealValue>* entry : values)
                if (entry->Key() == sourcePresetKey) return entry->GetValue(values, keys);
            return ZeroValue<TRealValue>();
        }
        if (key.empty()) return ZeroValue<TRealValue>();
        return ConvertToValue(value);
    }

    // The stored value as the collection's value type.
    virtual TRealValue ConvertToValue(const TValue& v) const = 0;

    // Saved as {"key", "useAnotherPreset", "value", "sourcePresetKey"}.
    void Fields(Engine::FieldVisitor& f) {
        f("key", key);
        f("useAnotherPreset", useAnotherPreset);
        f("value", value);
        f("sourcePresetKey", sourcePresetKey);
    }
};

}  // namespace Vantrel::Presets
