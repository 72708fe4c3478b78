// Keeps the colour of a sprite renderer, UI image, UI text, mesh renderer or camera equal to a
// colour preset (the board theme), optionally keeping the element's own alpha.
#pragma once

#include "engine/math/color.h"
#include "presets/element_values.h"
#include "presets/preset.h"

namespace Vantrel::Presets {

class ColorPreset final : public Preset<Engine::Color, IColorable> {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // Whether the element keeps its own alpha.
    bool IgnoreAlpha() const { return _ignoreAlpha; }
    void SetIgnoreAlpha(bool ignore) { _ignoreAlpha = ignore; }

  protected:
    void OnSetValue(const Engine::Color& value) override;
    std::unique_ptr<IColorable> GetTarget(Engine::Component* component) override;

  private:
    bool _ignoreAlpha = false;
};

}  // namespace Vantrel::Presets
