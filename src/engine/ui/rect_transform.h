// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent),
// pivot, anchored position and size delta, in canvas units (the reference resolution's pixels).
// On UI objects this decides where they are; the transform's position is not used, its scale is
// (around the pivot, inherited by children).
#pragma once

#include "engine/core/draw_changes.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

// An axis-aligned rectangle; y grows upwards.
struct UIRect {
    Vector2 min;
    Vector2 size;
    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Where a UI object sits on its canvas: its pivot point and accumulated scale in canvas units.
struct UIFrame {
    Vector2 pivotPos;  // the pivot point on the canvas
    Vector2 scale{1, 1};
    Vector2 size;  // unscaled
    Vector2 pivot{0.5f, 0.5f};
    // The rectangle on the canvas, scale applied.
    UIRect CanvasRect() const {
        const Vector2 s{size.x * scale.x, size.y * scale.y};
        return {{pivotPos.x - pivot.x * s.x, pivotPos.y - pivot.y * s.y}, s};
    }
};

class RectTransform final : public Component {
  public:
    void Fields(FieldVisitor& f) override;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { DrawChanges::Assign(_anchorMin, v); }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { DrawChanges::Assign(_anchorMax, v); }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { DrawChanges::Assign(_pivot, v); }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { DrawChanges::Assign(_anchoredPosition, v); }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { DrawChanges::Assign(_sizeDelta, v); }

    // This object's frame placed in its parent's frame.
    UIFrame Place(const UIFrame& parent) const;
    // The rectangle on the canvas (canvas units, bottom-left origin), through every parent.
    UIRect CanvasRect() const;
    // The rectangle on the screen in pixels (bottom-left origin).
    UIRect ScreenRect() const;
    // Width and height in canvas units before scaling.
    Vector2 Size() const;

  private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
};

}  // namespace Engine
