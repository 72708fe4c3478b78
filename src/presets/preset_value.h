// A preset read by key: a component holds one of these instead of the value itself and reads
// Value when it needs it. The value is looked up in the collection for T (PresetServer) and, with
// Cache on, remembered after the first read; ForceUpdate refreshes a remembered value.
#pragma once

#include <any>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/type_catalog.h"
#include "engine/platform/application.h"
#include "presets/preset_info.h"
#include "presets/preset_server.h"

namespace Vantrel::Presets {

// The typed value of a type-erased preset result; Engine::InvalidCastError when it holds another
// type.
template <class T>
T PresetCast(const std::any& value, const std::string& key) {
    if (const T* v = std::any_cast<T>(&value)) return *v;
    const auto& catalog = Engine::TypeCatalog::Instance();
    throw Engine::InvalidCastError(
        "preset \"" + key + "\" holds " +
        (value.has_value() ? "a " + catalog.NameOf(value.type()) : "nothing") + ", read as " +
        catalog.NameOf(typeid(T)));
}

template <class T>
class PresetValue {
  public:
    // Rebuilt from saved data: caches exactly when not running inside the editor.
    PresetValue() : _cache(!Engine::Application::isEditor()) {}
    // Reads `key`, falling back to `def`; `cache` says whether the first result is kept.
    explicit PresetValue(std::string key, T def = ZeroValue<T>(), bool cache = true)
        : _info(std::move(key), std::move(def)), _cache(cache) {}

    // Whether the looked-up value is kept after the first read.
    bool Cache() const { return _cache; }
    void SetCache(bool cache) { _cache = cache; }
    // The key and fallback.
    const PresetInfo<T>& Info() const { return _info; }

    // The collection for T, resolved on first need; nullptr while the registry has none.
    IPresets<T>* Presets() const {
        if (IPresets<T>* p = _presets.Get()) return p;
        _presets = PresetServer::Get<T>();
        return _presets.Get();
    }

    // The preset value: the fallback without a collection, else the (cached) value of the key.
    T Value() const {
        // A value is only ever cached once a collection was found, and collections live for the
        // process, so the cache test can come first: a cached read is two flags and a copy.
        if (_cache && _hasCache) return _value;
        IPresets<T>* presets = Presets();
        if (!presets) return _info.def;
        T result = Lookup(*presets);
        if (_cache) {
            _value = result;
            _hasCache = true;
        }
        return result;
    }
    operator T() const { return Value(); }  // NOLINT: reads like the value it stands for

    // Re-reads a cached value from the collection; does nothing without Cache or a collection.
    // A holder that was never read still looks the key up at its first read.
    void ForceUpdate() {
        if (!_cache) return;
        if (IPresets<T>* presets = Presets()) _value = Lookup(*presets);
    }

    // Saved as {"_info": {"key", "def"}}; cache state is run-time only.
    void Fields(Engine::FieldVisitor& f) { f("_info", _info); }

  private:
    T Lookup(IPresets<T>& presets) const {
        return PresetCast<T>(presets.GetValue(_info.key, std::any(_info.def)), _info.key);
    }

    PresetInfo<T> _info;
    bool _cache = true;
    mutable T _value = ZeroValue<T>();
    mutable bool _hasCache = false;
    mutable Engine::Ref<IPresets<T>> _presets;
};

}  // namespace Vantrel::Presets
