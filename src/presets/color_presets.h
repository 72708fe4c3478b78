// The collection asset of colours (the board theme), loaded from Presets/ColorPresets.
#pragma once

#include "engine/math/color.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

class ColorPresets final : public DirectPresets<Engine::Color> {};

}  // namespace Vantrel::Presets
