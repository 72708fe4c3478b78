// Shows a preset value placed into a format on a UI text or text mesh: a number rounded to no
// decimals ("{0:F0}") or a text as it is ("{0}") unless the format says otherwise. ValuePreset,
// IntPreset and TextPreset are this one component over float, int and text. No collection serves
// int, so an IntPreset only ever reports "Presets Not Registered".
#pragma once

#include <string>
#include <type_traits>

#include "presets/element_values.h"
#include "presets/preset.h"

namespace Vantrel::Presets {

template <class T>
class FormattedTextPreset final : public Preset<T, ITextable> {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The text shown, with the value substituted for its placeholder.
    const std::string& Format() const { return _format; }
    void SetFormat(std::string format) { _format = std::move(format); }

  protected:
    void OnSetValue(const T& value) override;
    std::unique_ptr<ITextable> GetTarget(Engine::Component* component) override;

  private:
    std::string _format = std::is_same_v<T, std::string> ? "{0}" : "{0:F0}";
};

extern template class FormattedTextPreset<float>;
extern template class FormattedTextPreset<int>;
extern template class FormattedTextPreset<std::string>;

using ValuePreset = FormattedTextPreset<float>;
using IntPreset = FormattedTextPreset<int>;
using TextPreset = FormattedTextPreset<std::string>;

}  // namespace Vantrel::Presets
