// The collection asset of 2-vectors, loaded from Presets/Vector2Presets.
#pragma once

#include "engine/math/vector.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::Vector2>;
extern template class DirectPresets<Engine::Vector2>;

class Vector2Presets final : public DirectPresets<Engine::Vector2> {};

}  // namespace Vantrel::Presets
