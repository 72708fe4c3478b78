/*
 * Resolves anchors, pivot and offsets into frames on the canvas. The queries climb through FrameOf
 * to the root canvas and apply Place on the way back down; nothing is cached, so each call walks
 * the parents again.
 */
#include "engine/ui/rect_transform.h"

#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Engine {

namespace {

UIFrame FrameOf(const SceneObject& o, Vector2Int screen) {
    if (auto* c = o.GetComponent<Canvas>(); c && Canvas::RootOf(o) == c)
        return c->RootFrame(screen);
    const Transform* parent = o.transform().Parent();
    // Under no canvas, the topmost object measures against the whole screen at one pixel per unit.
    UIFrame base;
    if (parent)
        base = FrameOf(parent->Owner(), screen);
    else
        base.size =
            Vector2(screen) / (Canvas::RootOf(o) ? Canvas::RootOf(o)->ScaleFactor(screen) : 1.0f);
    if (auto* rt = o.GetComponent<RectTransform>()) return rt->Place(base);
    return base;
}

}  // namespace

void RectTransform::Fields(FieldVisitor& f) {
    f("_anchorMin", _anchorMin);
    f("_anchorMax", _anchorMax);
    f("_pivot", _pivot);
    f("_anchoredPosition", _anchoredPosition);
    f("_sizeDelta", _sizeDelta);
}

// For an unscaled 1080 x 1920 parent with its centre pivot at (540, 960), anchors of 0.5, position
// (0, 100) and size delta (200, 80) give lo = (-540, -960) and local = (0, 100), so a 200 x 80
// frame with its pivot at (540, 1060).
UIFrame RectTransform::Place(const UIFrame& p) const {
    const Vector2 lo{-p.pivot.x * p.size.x, -p.pivot.y * p.size.y};
    const Vector2 aLo{lo.x + _anchorMin.x * p.size.x, lo.y + _anchorMin.y * p.size.y};
    const Vector2 aHi{lo.x + _anchorMax.x * p.size.x, lo.y + _anchorMax.y * p.size.y};
    const Vector2 span = aHi - aLo;
    UIFrame f;
    f.size = span + _sizeDelta;
    f.pivot = _pivot;
    const Vector2 local{aLo.x + span.x * _pivot.x + _anchoredPosition.x,
                        aLo.y + span.y * _pivot.y + _anchoredPosition.y};
    f.pivotPos = p.pivotPos + Vector2::Scale(p.scale, local);
    const Vector3 s = transform().LocalScale();
    // Scales multiply down the tree while size stays unscaled; CanvasRect applies the scale at the
    // end.
    f.scale = Vector2::Scale(p.scale, {s.x, s.y});
    return f;
}

UIRect RectTransform::CanvasRect() const {
    return FrameOf(Owner(), Screen::Size()).CanvasRect();
}

UIRect RectTransform::ScreenRect() const {
    const Vector2Int screen = Screen::Size();
    const UIRect r = FrameOf(Owner(), screen).CanvasRect();
    const Canvas* c = Canvas::RootOf(Owner());
    const float s = c ? c->ScaleFactor(screen) : 1.0f;
    return {r.min * s, r.size * s};
}

Vector2 RectTransform::Size() const {
    return FrameOf(Owner(), Screen::Size()).size;
}

}  // namespace Engine
