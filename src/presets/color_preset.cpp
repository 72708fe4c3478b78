/*
 * Writes a colour value through the adapter the factory picks for the element, and reports when
 * there is none.
 */
#include "presets/color_preset.h"

#include "presets/element_adapters.h"

namespace Vantrel::Presets {

void ColorPreset::Fields(Engine::FieldVisitor& f) {
    Preset::Fields(f);
    f("_ignoreAlpha", _ignoreAlpha);
}

void ColorPreset::OnSetValue(const Engine::Color& value) {
    IColorable* target = Target();
    if (!target) {
        ReportNoTarget();
        return;
    }
    Engine::Color c = value;
    // The alpha is read from the element at each application: a value with alpha 1 on an element
    // at 0.5 writes 0.5.
    if (_ignoreAlpha) c.a = target->GetColor().a;
    target->SetColor(c);
}

std::unique_ptr<IColorable> ColorPreset::GetTarget(Engine::Component* component) {
    return ColorableComponentFactory::Create(component);
}

}  // namespace Vantrel::Presets
