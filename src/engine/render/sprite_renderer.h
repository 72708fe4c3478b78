// Draws a sprite at its object's place: world position, z-rotation and scale from the transform,
// tinted by a colour (alpha included).
#pragma once

#include "engine/core/draw_changes.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Engine {

class SpriteRenderer final : public Renderer {
  public:
    void Fields(FieldVisitor& f) override;

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { DrawChanges::Assign(_sprite, sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { DrawChanges::Assign(_color, c); }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { DrawChanges::Assign(_flipX, flip); }

    // World-space size of the drawn sprite (sprite size times world scale); zero without a sprite.
    Vector2 BoundsSize() const;
    void Draw(const WorldDrawContext& ctx) override;

  private:
    Ref<Sprite> _sprite;
    Color _color;
    bool _flipX = false;
};

}  // namespace Engine
