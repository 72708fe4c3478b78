// The base of every drawn UI element (images, labels): a colour, whether it catches touches, and
// a tint that buttons use for their pressed and disabled looks without touching the colour.
#pragma once

#include "engine/core/draw_changes.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

class DrawList;

// Where a graphic draws: its rectangle in device pixels (top-left origin) and the group alpha.
struct UIDrawContext {
    float x, y, w, h;  // device pixels, (x, y) the top-left corner
    float scale;       // device pixels per canvas unit
    float alpha;       // canvas-group alpha to multiply in
    DrawList& out;
};

class Graphic : public Component {
  public:
    void Fields(FieldVisitor& f) override;

    Color GetColor() const { return _color; }
    void SetColor(Color c) { DrawChanges::Assign(_color, c); }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    // A multiplier set by a Button for its pressed / disabled look.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color c) { DrawChanges::Assign(stateTint_, c); }
    // The colour drawn: colour x state tint, alpha x group alpha.
    Color DrawColor(float groupAlpha) const;

    // Emits the element's quads; only for enabled graphics on active objects.
    virtual void DrawUI(const UIDrawContext& ctx) = 0;

  protected:
    Color _color;
    bool _raycastTarget = true;

  private:
    Color stateTint_;
};

}  // namespace Engine
