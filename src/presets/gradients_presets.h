// The collection asset of lists of colour gradients, loaded from Presets/GradientsPresets.
#pragma once

#include <vector>

#include "engine/math/gradient.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<std::vector<Engine::Gradient>>;
extern template class DirectPresets<std::vector<Engine::Gradient>>;

class GradientsPresets final : public DirectPresets<std::vector<Engine::Gradient>> {};

}  // namespace Vantrel::Presets
