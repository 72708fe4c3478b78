// Sizes a screen-space image to a given world width (keeping its texture's proportions), once the
// first frame has been drawn.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

class WorldWidthImage : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;

    // Canvas units that `w` world units take on screen; throws InvalidOperationError when the
    // element's hierarchy has no canvas at its root.
    float WorldToCanvasWidth(float w) const;
    void SetWorldWidth(float w) { _worldWidth = w; }

  protected:
    void OnStart() override;

  private:
    Engine::Routine ResizeRoutine();
    void Resize();

    float _worldWidth = 1;
};
