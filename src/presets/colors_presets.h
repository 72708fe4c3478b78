// The collection asset of lists of colours, loaded from Presets/ColorsPresets.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<std::vector<Engine::Color>>;
extern template class DirectPresets<std::vector<Engine::Color>>;

class ColorsPresets final : public DirectPresets<std::vector<Engine::Color>> {};

}  // namespace Vantrel::Presets
