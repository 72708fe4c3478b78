// Scales a sprite so that it covers a fixed size in its parent's units whatever its texture, and
// keeps doing so when the sprite changes.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"

class SpriteRenderReSizer : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // Sets the local scale from the wanted size and the sprite's own size (nothing without one).
    void RefreshSize();
    void SetWorldRelSize(Engine::Vector2 size) { _worldRelSize = size; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    Engine::Vector2 _worldRelSize{1, 1};
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Ref<Engine::Sprite> _lastSprite;
};
