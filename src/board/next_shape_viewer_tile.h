// One marker of the next-row preview: where a shape of the next row will appear, how wide it is
// and its colour (the catalogue's preview picture of the kind; a grey marker of the width for a
// kind without one).
#pragma once

#include <vector>

#include "board/shape_info.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "presets/preset_info.h"

class NextShapeViewerTile : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // Shows a marker of the kind `info` whose leftmost cell is column x, as wide as its cells and
    // the gaps between them.
    void Init(int x, ::ShapeInfo info, float tileSize, float spacing = 0);
    // The marker sprite of a width (size 1 first), or nullptr when the list has none.
    Engine::Sprite* GetSprite(int size) const;
    int CoordinateX() const { return coordinateX_; }
    int Size() const { return size_; }
    int Color() const { return color_; }
    float TileSize() const { return tileSize_; }
    Engine::SpriteRenderer* Renderer() const { return _renderer.Get(); }

  private:
    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Vantrel::Presets::PresetInfo<std::vector<Engine::Ref<Engine::Sprite>>> _nextShapeSizeInfo{
        "NEXT_SHAPE_SIZE_SPRITES"};
    std::vector<Engine::Ref<Engine::Sprite>> _sizeSprites;
    int coordinateX_ = 0;
    int size_ = 0;
    int color_ = 0;
    float tileSize_ = 0;
};
