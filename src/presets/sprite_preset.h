// Keeps the sprite of a sprite renderer or UI image equal to a sprite preset.
#pragma once

#include "engine/render/sprite.h"
#include "presets/element_values.h"
#include "presets/preset.h"

namespace Vantrel::Presets {

class SpritePreset final : public Preset<Engine::Ref<Engine::Sprite>, ISpritable> {
  protected:
    void OnSetValue(const Engine::Ref<Engine::Sprite>& value) override;
    std::unique_ptr<ISpritable> GetTarget(Engine::Component* component) override;
};

}  // namespace Vantrel::Presets
