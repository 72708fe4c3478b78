// Lets game code take an element over from its preset: switches the preset component of the
// element's scene object on or off.
#pragma once

#include "engine/scene/component.h"
#include "presets/preset.h"

namespace Vantrel::Presets {

class PresetExtensions {
  public:
    // Sets the Active flag of the Preset<T> on `component`'s object, when it has one.
    template <class T>
    static void SetPresetStateIfExist(Engine::Component* component, bool state) {
        if (!component) return;
        if (auto* preset = component->GetComponent<Preset<T>>()) preset->SetActive(state);
    }
    template <class T>
    static void EnablePresetIfExist(Engine::Component* component) {
        SetPresetStateIfExist<T>(component, true);
    }
    template <class T>
    static void DisablePresetIfExist(Engine::Component* component) {
        SetPresetStateIfExist<T>(component, false);
    }
};

}  // namespace Vantrel::Presets
