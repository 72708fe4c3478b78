// One marker of the next-row preview: where a shape of the next row will appear and how wide it is.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "presets/preset_info.h"

class NextShapeViewerTile : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // Shows a marker `size` cells wide whose leftmost cell is column x; it covers the gaps
    // between those cells too.
    void Init(int x, int size, float tileSize, float spacing = 0);
    // The marker sprite of a width (size 1 first), or nullptr when the list has none.
    Engine::Sprite* GetSprite(int size) const;
    int CoordinateX() const { return coordinateX_; }
    int Size() const { return size_; }
    float TileSize() const { return tileSize_; }
    Engine::SpriteRenderer* Renderer() const { return _renderer.Get(); }

  private:
    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Vantrel::Presets::PresetInfo<std::vector<Engine::Ref<Engine::Sprite>>> _nextShapeSizeInfo{
        "NEXT_SHAPE_SIZE_SPRITES"};
    std::vector<Engine::Ref<Engine::Sprite>> _sizeSprites;
    int coordinateX_ = 0;
    int size_ = 0;
    float tileSize_ = 0;
};
