// Shows a number preset, formatted ("{0:F0}": no decimals, rounded) on a UI text or text mesh.
#pragma once

#include <string>

#include "presets/element_values.h"
#include "presets/preset.h"

namespace Vantrel::Presets {

class ValuePreset final : public Preset<float, ITextable> {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The text shown, with the value substituted for its placeholder.
    const std::string& Format() const { return _format; }
    void SetFormat(std::string format) { _format = std::move(format); }

  protected:
    void OnSetValue(const float& value) override;
    std::unique_ptr<ITextable> GetTarget(Engine::Component* component) override;

  private:
    std::string _format = "{0:F0}";
};

}  // namespace Vantrel::Presets
