/*
 * Formats the int with the saved format string and writes it to the text adapter that Target makes
 * on first use, warning once when there is none.
 */
#include "presets/int_preset.h"

#include "presets/preset_format.h"
#include "presets/element_adapters.h"

namespace Vantrel::Presets {

void IntPreset::Fields(Engine::FieldVisitor& f) {
    Preset::Fields(f);
    f("_format", _format);
}

void IntPreset::OnSetValue(const int& value) {
    if (ITextable* target = Target())
        target->SetText(FormatPreset(_format, value));
    else
        ReportNoTarget();
}

std::unique_ptr<ITextable> IntPreset::GetTarget(Engine::Component* component) {
    return TextableComponentFactory::Create(component);
}

}  // namespace Vantrel::Presets
