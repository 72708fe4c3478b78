// The key record a preset holder saves with its component: which key to look up, and what to use
// when there is no collection or the key is absent.
#pragma once

#include <string>
#include <utility>

#include "engine/core/fields.h"
#include "presets/zero_value.h"

namespace Vantrel::Presets {

template <class T>
struct PresetInfo {
    // The key looked up in the collection for T.
    std::string key;
    // The fallback for a missing collection or key.
    T def = ZeroValue<T>();

    // An empty key (rebuilt from saved data).
    PresetInfo() = default;
    // A key whose fallback is the zero value of T.
    explicit PresetInfo(std::string k) : key(std::move(k)) {}
    // A key and its fallback.
    PresetInfo(std::string k, T d) : key(std::move(k)), def(std::move(d)) {}

    // Saved as {"key": ..., "def": ...}.
    void Fields(Engine::FieldVisitor& f) {
        f("key", key);
        f("def", def);
    }
};

}  // namespace Vantrel::Presets
