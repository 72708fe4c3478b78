/*
 * Formats each new preset text through _format and hands it to the target adapter, or reports a
 * missing target.
 */
#include "presets/text_preset.h"

#include "presets/preset_format.h"
#include "presets/element_adapters.h"

namespace Vantrel::Presets {

void TextPreset::Fields(Engine::FieldVisitor& f) {
    // Without this call the base's own fields would not be visited.
    Preset::Fields(f);
    f("_format", _format);
}

void TextPreset::OnSetValue(const std::string& value) {
    if (ITextable* target = Target())
        target->SetText(FormatPreset(_format, value));
    else
        ReportNoTarget();
}

std::unique_ptr<ITextable> TextPreset::GetTarget(Engine::Component* component) {
    return TextableComponentFactory::Create(component);
}

}  // namespace Vantrel::Presets
