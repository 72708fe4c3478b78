// Colour helpers for code that works beside the colour presets.
#pragma once

#include "engine/math/color.h"

namespace Vantrel::Presets {

class ColorExtensions {
  public:
    // `color` with its alpha replaced by `a`.
    static constexpr Engine::Color WithAlpha(Engine::Color color, float a) {
        color.a = a;
        return color;
    }
};

}  // namespace Vantrel::Presets
