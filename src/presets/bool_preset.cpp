/*
 * Applies a bool value to the component's own scene object or to a referenced component, whichever
 * `_target` selects.
 */
#include "presets/bool_preset.h"

namespace Vantrel::Presets {

void BoolPreset::Fields(Engine::FieldVisitor& f) {
    Preset::Fields(f);
    f("_target", _target);
    f("_behaviour", _behaviour);
}

void BoolPreset::OnSetValue(const bool& value) {
    switch (_target) {
        case Target::SceneObject:
            Owner().SetActive(value);
            break;
        case Target::Behavior:
            // With no component referenced, the value is dropped silently.
            if (Engine::Component* b = _behaviour.Get()) b->SetEnabled(value);
            break;
        default:
            break;
    }
}

}  // namespace Vantrel::Presets
