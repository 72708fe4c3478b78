// The collection asset of colours (the board theme), loaded from Presets/ColorPresets.
#pragma once

#include "engine/math/color.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::Color>;
extern template class DirectPresets<Engine::Color>;

class ColorPresets final : public DirectPresets<Engine::Color> {};

}  // namespace Vantrel::Presets
