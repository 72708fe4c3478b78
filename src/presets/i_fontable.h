// What a preset component drives: an element property holding a font.
#pragma once

#include "engine/render/font.h"

namespace Vantrel::Presets {

class IFontable {
  public:
    virtual ~IFontable() = default;
    // The element's current value.
    virtual Engine::Font* GetFont() const = 0;
    // Sets the element's value.
    virtual void SetFont(Engine::Font* value) = 0;
};

}  // namespace Vantrel::Presets
