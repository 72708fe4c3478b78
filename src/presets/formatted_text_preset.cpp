/*
 * Formats a preset value into text and writes it through the adapter picked for the element, for
 * the value types instantiated at the end.
 */
#include "presets/formatted_text_preset.h"

#include "presets/element_adapters.h"
#include "presets/preset_format.h"

namespace Vantrel::Presets {

template <class T>
void FormattedTextPreset<T>::Fields(Engine::FieldVisitor& f) {
    Preset<T, ITextable>::Fields(f);
    f("_format", _format);
}

template <class T>
void FormattedTextPreset<T>::OnSetValue(const T& value) {
    if (ITextable* target = this->Target())
        target->SetText(FormatPreset(_format, value));
    else
        this->ReportNoTarget();
}

template <class T>
std::unique_ptr<ITextable> FormattedTextPreset<T>::GetTarget(Engine::Component* component) {
    return TextableComponentFactory::Create(component);
}

// The member bodies are visible only in this file, so another value type needs its own line here
// to link.
template class FormattedTextPreset<float>;
template class FormattedTextPreset<int>;
template class FormattedTextPreset<std::string>;

}  // namespace Vantrel::Presets
