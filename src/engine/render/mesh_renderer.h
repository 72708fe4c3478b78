// A plain coloured rectangle in the world (guides, highlights, debug marks): `_size` world units
// around the object's position, under its rotation and scale.
#pragma once

#include "engine/core/draw_changes.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace Engine {

class MeshRenderer final : public Renderer {
  public:
    void Fields(FieldVisitor& f) override;

    Color GetColor() const { return _color; }
    void SetColor(Color c) { DrawChanges::Assign(_color, c); }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 s) { DrawChanges::Assign(_size, s); }
    void Draw(const WorldDrawContext& ctx) override;

  private:
    Color _color;
    Vector2 _size{1, 1};
};

}  // namespace Engine
