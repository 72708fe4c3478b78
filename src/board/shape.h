// One block on the board: a bar one row high and Size cells wide whose position is the centre of
// its leftmost cell. Its local frame is scaled by the tile size, so one local unit is one tile;
// its picture, hit box, bursts and rainbow overlays cover its cells and the gaps between them.
#pragma once

#include <optional>
#include <vector>

#include "board/box_grid.h"
#include "board/shape_info.h"
#include "engine/math/curve.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"

class BreakEffect;

class Shape : public Engine::Component {
  public:
    // What Init needs: the kind of shape, the board's tile size and the gap between its tiles.
    struct InitParams {
        ::ShapeInfo ShapeInfo;
        float TileSize = 1;
        float Spacing = 0;
    };

    void Fields(Engine::FieldVisitor& f) override;

    // Sets colour, size, sprite, hit box and scale once; later calls change nothing.
    void Init(InitParams data);
    // The catalogue sprite of a kind, or nullptr.
    static Engine::Sprite* GetSprite(int color, int size);
    // Places a picture drawn `count` tiles wide (a child of an object scaled by the tile size,
    // whose position is the first cell's centre) over `count` cells and the gaps between them.
    static void LayPictureOverCells(Engine::Transform& picture, const BoxGrid& cells, int count);

    // Leftmost cell; written only by the occupancy grid.
    Engine::Vector2Int Coordinate() const { return coordinate_; }
    void SetCoordinate(Engine::Vector2Int c) { coordinate_ = c; }
    int Color() const { return color_; }
    int Size() const { return size_; }
    float TileSize() const { return tileSize_; }
    float Spacing() const { return spacing_; }
    // The cells it covers, at the board's tile size and spacing.
    BoxGrid Cells() const { return {tileSize_, spacing_}; }
    bool IsComboShape() const { return isComboShape_; }
    bool Initialized() const { return initialized_; }
    ::ShapeInfo Info() const { return {size_, color_}; }

    // Sets the alpha of the shape's sprite, keeping its colour.
    void SetOpacity(float alpha);
    Engine::SpriteRenderer* Renderer() const { return _renderer.Get(); }
    // Cuts the shape's pictures at a world height (a row rising into the board shows only what
    // has entered it); nullopt: whole again.
    void SetClipBelow(std::optional<float> y);
    // The hit box on the shape's own object.
    Engine::BoxCollider2D* Collider();
    // The rainbow overlays made so far (one per cell of a rainbow shape).
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& ComboRenderers() const {
        return _comboRenderers;
    }

    // Spawns `effect` on every cell in the shape's colour, then destroys the shape at frame end.
    void Break(BreakEffect* effect);
    // Break with the shape's own effect template.
    void Break();
    // The glow a shape plays when a rainbow chain takes it: rainbow shapes light their overlays
    // up, ordinary shapes fade towards the minimum alpha.
    Engine::Routine ComboAnim();

  private:
    Engine::Routine NormalShapeComboAnim();
    Engine::Routine ComboShapeComboAnim();
    Engine::Routine ComboAnimNormalized(std::function<void(float)> f, int count, float half,
                                        float delay);
    void AddComboRendererIfNeed();

    Engine::Ref<Engine::SpriteRenderer> _comboEffectTemplate;
    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Engine::Ref<BreakEffect> _defaultBreakEffect;
    Engine::Ref<Engine::BoxCollider2D> _collider;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _comboRenderers;
    Vantrel::Presets::PresetValue<float> _rainbowCycleCount{"RAINBOW_ANIMATION_CYCLES", 0, true};
    Vantrel::Presets::PresetValue<float> _rainbowCycleDelay{"RAINBOW_ANIMATION_CYCLE_DELAY", 0,
                                                            true};
    Vantrel::Presets::PresetValue<float> _rainbowMinAlpha{"RAINBOW_ANIMATION_MIN_ALPHA", 0, true};
    Vantrel::Presets::PresetValue<float> _rainbowCycleTime{"RAINBOW_CYCLE_TIME", 0, true};
    Vantrel::Presets::PresetValue<Engine::AnimationCurve> _rainbowCycleCurve{
        "RAINBOW_CYCLE", {}, true};

    Engine::Vector2Int coordinate_;
    int color_ = 0;
    int size_ = 1;
    float tileSize_ = 1;
    float spacing_ = 0;
    bool isComboShape_ = false;
    bool initialized_ = false;
};
