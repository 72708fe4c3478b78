#include "board/next_shape_viewer_tile.h"

#include "board/shape.h"
#include "board/shape_infos.h"
#include "presets/preset_value.h"

void NextShapeViewerTile::Fields(Engine::FieldVisitor& f) {
    f("_renderer", _renderer);
    f("_nextShapeSizeInfo", _nextShapeSizeInfo);
}

void NextShapeViewerTile::Init(int x, ::ShapeInfo info, float tileSize, float spacing) {
    Vantrel::Presets::PresetValue<std::vector<Engine::Ref<Engine::Sprite>>> sprites(
        _nextShapeSizeInfo.key, _nextShapeSizeInfo.def, true);
    for (const auto& s : sprites.Value()) _sizeSprites.push_back(s);
    coordinateX_ = x;
    size_ = info.size;
    color_ = info.color;
    tileSize_ = tileSize;
    if (_renderer) {
        const ShapeInfos* catalogue = ShapeInfos::Default();
        Engine::Sprite* preview =
            catalogue ? ShapeInfosExtensions::Preview(catalogue->Items(), info.color, info.size)
                      : nullptr;
        // The preview is painted in its colours; the grey marker takes the authored tint.
        if (preview) _renderer->SetColor(Engine::Color::White());
        _renderer->SetSprite(preview ? preview : GetSprite(info.size));
        Shape::LayPictureOverCells(_renderer->transform(), {tileSize, spacing}, info.size);
    }
    transform().SetLocalScale({tileSize, tileSize, tileSize});
}

Engine::Sprite* NextShapeViewerTile::GetSprite(int size) const {
    // A width the list lacks is a data fault; the marker is then drawn without a sprite.
    if (size < 1 || static_cast<std::size_t>(size) > _sizeSprites.size()) return nullptr;
    // Widths count from 1, so width 3 takes index 2.
    return _sizeSprites[static_cast<std::size_t>(size - 1)].Get();
}
