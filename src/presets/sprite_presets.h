// The collection asset of sprites, loaded from Presets/SpritePresets.
#pragma once

#include "engine/render/sprite.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::Ref<Engine::Sprite>>;
extern template class DirectPresets<Engine::Ref<Engine::Sprite>>;

class SpritePresets final : public DirectPresets<Engine::Ref<Engine::Sprite>> {};

}  // namespace Vantrel::Presets
