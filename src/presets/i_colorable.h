// What a preset component drives: an element property holding a colour.
#pragma once

#include "engine/math/color.h"

namespace Vantrel::Presets {

class IColorable {
  public:
    virtual ~IColorable() = default;
    // The element's current value.
    virtual Engine::Color GetColor() const = 0;
    // Sets the element's value.
    virtual void SetColor(Engine::Color value) = 0;
};

}  // namespace Vantrel::Presets
