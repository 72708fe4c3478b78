// World-space text (floating points, debug labels): a string drawn at the object's position,
// `_characterSize` world units per line, rasterised at the size it appears on screen.
#pragma once

#include <string>

#include "engine/core/draw_changes.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/text_look.h"

namespace Engine {

class TextMesh final : public Renderer, public TextLook {
  public:
    void Fields(FieldVisitor& f) override;

    Color GetColor() const { return _color; }
    void SetColor(Color c) { DrawChanges::Assign(_color, c); }
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float s) { DrawChanges::Assign(_characterSize, s); }

    void Draw(const WorldDrawContext& ctx) override;

  private:
    Color _color;
    float _characterSize = 0.5f;
};

}  // namespace Engine
