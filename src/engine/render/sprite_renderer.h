// Draws a sprite at its object's place: world position, z-rotation and scale from the transform,
// tinted by a colour (alpha included).
#pragma once

#include <optional>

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

    // Cuts the drawn sprite at a world height: nothing of it below `y` shows (an upright sprite
    // rising into view from under an edge). Sprites turned upside down are not cut.
    void SetClipBelow(std::optional<float> y) { DrawChanges::Assign(clipBelow_, y); }
    std::optional<float> ClipBelow() const { return clipBelow_; }

    // World-space size of the drawn sprite (sprite size times world scale); zero without a sprite.
    Vector2 BoundsSize() const;
    void Draw(const WorldDrawContext& ctx) override;

  private:
    Ref<Sprite> _sprite;
    Color _color;
    bool _flipX = false;
    std::optional<float> clipBelow_;
};

}  // namespace Engine
