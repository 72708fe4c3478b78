// Serves one value type out of a collection of another (an int reader over the float values,
// say): every read converts the fallback to the wrapped type and the result back.
#pragma once

#include <any>
#include <string>

#include "engine/core/object.h"
#include "presets/i_presets.h"
#include "presets/value_conversion.h"

namespace Vantrel::Presets {

template <class T, class TJ>
class PresetAdapter final : public Engine::Object, public virtual IPresets<T> {
  public:
    // Wraps `fromPreset` and forwards its Updated.
    explicit PresetAdapter(IPresets<TJ>* fromPreset) : _fromPreset(fromPreset) {
        if (fromPreset) fromPreset->SubscribeUpdated(this, [this] { _updated.Invoke(); });
    }
    ~PresetAdapter() override {
        if (IPresets<TJ>* from = _fromPreset.Get()) from->UnsubscribeUpdated(this);
    }

    // Raised whenever the wrapped collection raises its Updated.
    Engine::Event<>& Updated() { return _updated; }
    void SubscribeUpdated(Engine::EventOwner owner, std::function<void()> handler) override {
        _updated.Subscribe(owner, std::move(handler));
    }
    void UnsubscribeUpdated(Engine::EventOwner owner) override { _updated.Unsubscribe(owner); }

    std::any GetValue(const std::string& key, const std::any& def) override {
        const T* d = std::any_cast<T>(&def);
        if (!d)
            throw Engine::InvalidCastError("the fallback for \"" + key + "\" is of another type");
        IPresets<TJ>* from = _fromPreset.Get();
        if (!from) return def;
        const std::any got = from->GetValue(key, std::any(ConvertValue<TJ>(*d)));
        const TJ* v = std::any_cast<TJ>(&got);
        if (!v) throw Engine::InvalidCastError("the wrapped collection answered another type");
        return std::any(ConvertValue<T>(*v));
    }
    bool HasKey(const std::string& key) override {
        IPresets<TJ>* from = _fromPreset.Get();
        return from && from->HasKey(key);
    }
    T operator[](const std::string& key) override { return Get(key, ZeroValue<T>()); }
    T Get(const std::string& key, const T& def = ZeroValue<T>()) override {
        return std::any_cast<T>(GetValue(key, std::any(def)));
    }

  private:
    Engine::Event<> _updated;
    Engine::Ref<IPresets<TJ>> _fromPreset;
};

}  // namespace Vantrel::Presets
