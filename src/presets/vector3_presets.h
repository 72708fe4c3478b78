// The collection asset of 3-vectors, loaded from Presets/Vector3Presets.
#pragma once

#include "engine/math/vector.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::Vector3>;
extern template class DirectPresets<Engine::Vector3>;

class Vector3Presets final : public DirectPresets<Engine::Vector3> {};

}  // namespace Vantrel::Presets
