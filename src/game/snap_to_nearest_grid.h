// Stretches a screen-space element's bottom edge onto the nearest horizontal edge of a board cell,
// once the board of the live level manager is ready.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

class SnapToNearestGrid : public Engine::Component {
  public:
    // Which edge of the element snaps; only Bottom is built.
    enum class Edge { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    void Fields(Engine::FieldVisitor& f) override;

    // The element's own UI rectangle.
    Engine::RectTransform* OwnRect() const { return GetComponent<Engine::RectTransform>(); }
    // A length in screen pixels as canvas units of the nearest enclosing canvas.
    float ScreenWidthToCanvas(float w) const;
    void SetEdge(Edge edge) { _edge = edge; }

  protected:
    void OnStart() override;

  private:
    Engine::Routine SnapRoutine();
    void Snap();

    Edge _edge = Edge::Bottom;
};
