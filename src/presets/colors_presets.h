// The collection asset of lists of colours, loaded from Presets/ColorsPresets.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

class ColorsPresets final : public DirectPresets<std::vector<Engine::Color>> {};

}  // namespace Vantrel::Presets
