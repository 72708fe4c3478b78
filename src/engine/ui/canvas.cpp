/*
 * Works out how canvas units map to the screen and runs the one traversal that both drawing and
 * hit testing use. Walk sorts the root canvases, and WalkObject goes down each tree, placing
 * active objects in their parent's frame and combining the canvas groups on the way. DrawAll
 * paints in that order and Raycast keeps the last match, so what is drawn on top also receives the
 * touch.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Canvas::Fields(FieldVisitor& f) {
    f("_referenceResolution", _referenceResolution);
    f("_matchWidthOrHeight", _matchWidthOrHeight);
    f("_sortingOrder", _sortingOrder);
}

// With the default reference of 1080 x 1920 and a match of 0.5, a 2160 x 1920 screen gives lw = 1
// and lh = 0, so the factor is 2^0.5, about 1.41. A size of zero or less gives 1, as it has no
// usable logarithm.
float Canvas::ScaleFactor(Vector2Int screen) const {
    if (screen.x <= 0 || screen.y <= 0 || _referenceResolution.x <= 0 ||
        _referenceResolution.y <= 0)
        return 1.0f;
    // Blend in log space, so a screen twice as wide and half as tall as the reference stays at 1.
    const float lw = std::log2(screen.x / _referenceResolution.x);
    const float lh = std::log2(screen.y / _referenceResolution.y);
    const float m = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

float Canvas::ScaleFactor() const {
    return ScaleFactor(Screen::Size());
}

UIFrame Canvas::RootFrame(Vector2Int screen) const {
    UIFrame f;
    f.size = Vector2(screen) / ScaleFactor(screen);
    f.pivot = {0.5f, 0.5f};
    f.pivotPos = f.size * 0.5f;
    return f;
}

Canvas* Canvas::RootOf(const SceneObject& o) {
    Canvas* root = nullptr;
    // Each enabled canvas met on the climb replaces the one before, so the outermost wins and a
    // nested canvas is not a root.
    for (const Transform* t = &o.transform(); t; t = t->Parent())
        if (auto* c = t->Owner().GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

namespace {

struct WalkState {
    const std::function<void(const Canvas::Visit&)>& fn;
    Vector2Int screen;
    float scale;
};

// alpha and the two flags are passed by value, so a group affects its own object and what is below
// it, but not siblings.
void WalkObject(WalkState& st, SceneObject& o, const UIFrame& parentFrame, float alpha,
                bool interactable, bool raycasts, bool isRoot, const UIFrame& rootFrame) {
    if (!o.ActiveSelf()) return;
    UIFrame frame = isRoot ? rootFrame : parentFrame;
    // An object without a RectTransform hands its parent's frame on unchanged; the root canvas
    // ignores its own RectTransform and fills the screen.
    if (!isRoot)
        if (auto* rt = o.GetComponent<RectTransform>()) frame = rt->Place(parentFrame);
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        alpha *= g->Alpha();
        interactable = interactable && g->Interactable();
        raycasts = raycasts && g->BlocksRaycasts();
    }
    st.fn(Canvas::Visit{o, frame, alpha, interactable, raycasts, st.scale});
    // A copy: a callback may create or destroy children.
    const std::vector<Transform*> children = o.transform().Children();
    for (Transform* child : children)
        WalkObject(st, child->Owner(), frame, alpha, interactable, raycasts, false, rootFrame);
}

}  // namespace

void Canvas::Walk(World& world, Vector2Int screen, const std::function<void(const Visit&)>& fn) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.ObjectsOfType<Canvas>())
        if (c->Enabled() && RootOf(c->Owner()) == c) roots.push_back(c);
    // Stable, so canvases of equal order keep the order the world listed them in.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->_sortingOrder < b->_sortingOrder; });
    for (Canvas* c : roots) {
        WalkState st{fn, screen, c->ScaleFactor(screen)};
        const UIFrame root = c->RootFrame(screen);
        WalkObject(st, c->Owner(), root, 1.0f, true, true, true, root);
    }
}

void Canvas::DrawAll(World& world, Vector2Int size, DrawList& out) {
    Walk(world, size, [&](const Visit& v) {
        if (v.alpha <= 0) return;
        const UIRect r = v.frame.CanvasRect();
        // Canvas y grows upwards and device y downwards, so the top edge is flipped: at scale 1 on
        // a screen 1920 high, a rectangle from y = 0 to 100 starts at 1820.
        const UIDrawContext ctx{r.min.x * v.scale,
                                size.y - (r.min.y + r.size.y) * v.scale,
                                r.size.x * v.scale,
                                r.size.y * v.scale,
                                v.scale,
                                v.alpha,
                                out};
        for (Graphic* g : v.object.GetComponents<Graphic>())
            if (g->Enabled()) g->DrawUI(ctx);
    });
}

Graphic* Canvas::Raycast(Vector2 screen) {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    Graphic* hit = nullptr;
    Walk(*w, Screen::Size(), [&](const Visit& v) {
        // Alpha is not looked at here: a fully faded group still catches touches until its
        // BlocksRaycasts is off.
        if (!v.raycasts) return;
        const UIRect r = v.frame.CanvasRect();
        const UIRect px{r.min * v.scale, r.size * v.scale};
        if (!px.Contains(screen)) return;
        for (Graphic* g : v.object.GetComponents<Graphic>())
            if (g->Enabled() && g->RaycastTarget()) hit = g;
    });
    return hit;
}

bool Canvas::IsPointerOverUI() {
    return Raycast(Input::PointerPosition()) != nullptr;
}

bool Canvas::IsPressOverUI() {
    return Raycast(Input::PointerPressPosition()) != nullptr;
}

}  // namespace Engine
