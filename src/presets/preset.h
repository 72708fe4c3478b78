// The preset components: a component that keeps one property of its scene element equal to a
// preset value. Preset<T> applies the value at start and again whenever its collection reports
// a change; Preset<T, TJ> drives the element through an adapter TJ made on first use.
#pragma once

#include <fmt/format.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "presets/i_presets.h"
#include "presets/preset_info.h"
#include "presets/preset_server.h"

namespace Vantrel::Presets {

template <class T, class TJ = void>
class Preset;

template <class T>
class Preset<T, void> : public Engine::Component {
  public:
    // The key and fallback (saved).
    PresetInfo<T> info;

    // The component's enabled flag; a disabled preset ignores updates.
    bool Active() const { return Enabled(); }
    void SetActive(bool active) { SetEnabled(active); }
    // The collection for T, resolved on first need; nullptr while the registry has none.
    IPresets<T>* Presets() {
        if (IPresets<T>* p = _presets.Get()) return p;
        _presets = PresetServer::Get<T>();
        return _presets.Get();
    }
    // The value applied last.
    const T& Value() const { return _value; }

    // Re-reads the key and applies it; nothing while disabled or without a key. Also the
    // handler of the collection's Updated.
    void UpdateValue() {
        if (!Enabled() || info.key.empty()) return;
        if (ErrorIfNoPreset()) return;
        _value = Presets()->Get(info.key, info.def);
        OnSetValue(_value);
    }
    // True, after logging "Presets Not Registered", when there is no collection for T.
    bool ErrorIfNoPreset() {
        if (Presets()) return false;
        Engine::Log::Error("Presets Not Registered");
        return true;
    }
    // The saved data changed: apply again.
    virtual void OnValidate() { UpdateValue(); }

    void Fields(Engine::FieldVisitor& f) override { f("info", info); }

  protected:
    // Applies `value` to the element.
    virtual void OnSetValue(const T& value) = 0;

    void OnStart() override {
        Component::OnStart();
        UpdateValue();
        if (IPresets<T>* p = Presets()) {
            p->SubscribeUpdated(this, [this] { UpdateValue(); });
            _subscribed = p;
        } else {
            ErrorIfNoPreset();
        }
    }
    void OnDestroy() override {
        Component::OnDestroy();
        // A collection dropped before this component (tests clearing the resources) needs no
        // unsubscribing and is no configuration error.
        if (_subscribed.Alive()) {
            _subscribed->UnsubscribeUpdated(this);
            return;
        }
        if (!_subscribed.Id()) ErrorIfNoPreset();
    }

    // Reports, once per component, a value that has no element to go to.
    void ReportNoTarget() {
        if (reportedNoTarget_) return;
        reportedNoTarget_ = true;
        Engine::Log::Warning(
            fmt::format("{} on \"{}\" found no element to drive", ClassName(), Owner().Name()));
    }

    T _value = ZeroValue<T>();

  private:
    Engine::Ref<IPresets<T>> _presets;
    Engine::Ref<IPresets<T>> _subscribed;
    bool reportedNoTarget_ = false;
};

template <class T, class TJ>
class Preset : public Preset<T, void> {
  public:
    // When set, the element driven is `target`; otherwise this component's own scene object.
    bool manualTarget = false;
    Engine::Ref<Engine::Component> target;

    // The adapter, made on first use; nullptr (and tried again next time) when there is no
    // element of a matching kind.
    TJ* Target() {
        if (!_target) _target = GetTarget(manualTarget ? target.Get() : this);
        return _target.get();
    }

    void Fields(Engine::FieldVisitor& f) override {
        Preset<T, void>::Fields(f);
        f("manualTarget", manualTarget);
        f("target", target);
    }

  protected:
    // Makes the adapter for `component` (or an element on its object).
    virtual std::unique_ptr<TJ> GetTarget(Engine::Component* component) = 0;

  private:
    std::unique_ptr<TJ> _target;
};

}  // namespace Vantrel::Presets
