// The collection asset of lists of sprites, loaded from Presets/SpritesPresets.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<std::vector<Engine::Ref<Engine::Sprite>>>;
extern template class DirectPresets<std::vector<Engine::Ref<Engine::Sprite>>>;

class SpritesPresets final : public DirectPresets<std::vector<Engine::Ref<Engine::Sprite>>> {};

}  // namespace Vantrel::Presets
