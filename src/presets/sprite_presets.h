// The collection asset of sprites, loaded from Presets/SpritePresets.
#pragma once

#include "engine/render/sprite.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

class SpritePresets final : public DirectPresets<Engine::Ref<Engine::Sprite>> {};

}  // namespace Vantrel::Presets
