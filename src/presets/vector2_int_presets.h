// The collection asset of integer 2-vectors (the board size), loaded from
// Presets/Vector2IntPresets.
#pragma once

#include "engine/math/vector.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::Vector2Int>;
extern template class DirectPresets<Engine::Vector2Int>;

class Vector2IntPresets final : public DirectPresets<Engine::Vector2Int> {};

}  // namespace Vantrel::Presets
