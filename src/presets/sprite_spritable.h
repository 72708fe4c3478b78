// Drives the sprite a sprite renderer shows; a destroyed element reads as nothing and ignores
// writes.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "presets/i_spritable.h"

namespace Vantrel::Presets {

class SpriteSpritable final : public ISpritable {
  public:
    explicit SpriteSpritable(Engine::SpriteRenderer* element) : _element(element) {}
    Engine::Sprite* GetSprite() const override {
        auto* e = _element.Get();
        return e ? e->GetSprite() : nullptr;
    }
    void SetSprite(Engine::Sprite* value) override {
        if (auto* e = _element.Get()) e->SetSprite(value);
    }
    // The element driven.
    Engine::SpriteRenderer* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::SpriteRenderer> _element;
};

}  // namespace Vantrel::Presets
