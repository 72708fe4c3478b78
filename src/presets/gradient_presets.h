// The collection asset of colour gradients, loaded from Presets/GradientPresets.
#pragma once

#include "engine/math/gradient.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::Gradient>;
extern template class DirectPresets<Engine::Gradient>;

class GradientPresets final : public DirectPresets<Engine::Gradient> {};

}  // namespace Vantrel::Presets
