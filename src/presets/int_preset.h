// Shows an int preset, formatted. No collection serves int, so it only ever
// reports "Presets Not Registered" on a UI text or text mesh.
#pragma once

#include <string>

#include "presets/element_values.h"
#include "presets/preset.h"

namespace Vantrel::Presets {

class IntPreset final : public Preset<int, ITextable> {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The text shown, with the value substituted for its placeholder.
    const std::string& Format() const { return _format; }
    void SetFormat(std::string format) { _format = std::move(format); }

  protected:
    void OnSetValue(const int& value) override;
    std::unique_ptr<ITextable> GetTarget(Engine::Component* component) override;

  private:
    std::string _format = "{0:F0}";
};

}  // namespace Vantrel::Presets
