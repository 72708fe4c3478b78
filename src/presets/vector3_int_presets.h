// The collection asset of integer 3-vectors, loaded from Presets/Vector3IntPresets.
#pragma once

#include "engine/math/vector.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::Vector3Int>;
extern template class DirectPresets<Engine::Vector3Int>;

class Vector3IntPresets final : public DirectPresets<Engine::Vector3Int> {};

}  // namespace Vantrel::Presets
