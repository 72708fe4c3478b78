// The grey look of a lost game: every shape cross-fades into the catalogue's grey sprite of its
// size, all at once; Clear undoes it when the player continues.
#pragma once

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "presets/preset_value.h"
#include "routines/reusable_task.h"

class BoardShapeController;

class BoardFillAnimator : public ReusableTask {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // Lays a grey copy over every shape and fades the copies in and the shapes out.
    Engine::Routine Run() override;
    // Removes the grey copies and makes every shape opaque again.
    void Clear() override;
    BoardShapeController* ShapeController();
    // The grey copies of the last Run.
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& DisableRenderers() const {
        return _disableRenderers;
    }

  private:
    Vantrel::Presets::PresetValue<float> _fillAnimSpeed{"FILL_ANIMATION_SPEED", 0, true};
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _disableRenderers;
    Engine::Ref<BoardShapeController> _shapeController;
};
