// The screen overlay that UI lives on: a root canvas scales its reference resolution (1080 x 1920)
// to the screen, blending the width and height fits by `_matchWidthOrHeight`. It draws its subtree
// above the world in hierarchy order, and answers which UI element is under a screen point.
#pragma once

#include <functional>

#include "engine/core/draw_changes.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

class DrawList;
class Graphic;
class World;

class Canvas final : public Component {
  public:
    void Fields(FieldVisitor& f) override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { DrawChanges::Assign(_sortingOrder, order); }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFactor(Vector2Int screen) const;
    float ScaleFactor() const;
    // The root frame: the whole screen in canvas units.
    UIFrame RootFrame(Vector2Int screen) const;
    // The root canvas above `o` (itself included), or nullptr.
    static Canvas* RootOf(const SceneObject& o);

    // What a walk over the UI sees at each object.
    struct Visit {
        SceneObject& object;
        const UIFrame& frame;
        float alpha;        // product of the canvas groups above
        bool interactable;  // no canvas group above forbids interaction
        bool raycasts;      // no canvas group above lets touches through
        float scale;        // screen pixels per canvas unit
    };
    // Walks every active object under every root canvas, canvases by sorting order (then
    // hierarchy order), each subtree depth-first: the order they are drawn in.
    static void Walk(World& world, Vector2Int screen, const std::function<void(const Visit&)>& fn);
    // Draws every canvas into `out` for a drawing area of `size` pixels.
    static void DrawAll(World& world, Vector2Int size, DrawList& out);
    // The topmost touchable graphic under `screen` (pixels, bottom-left origin), or nullptr.
    static Graphic* Raycast(Vector2 screen);
    // Whether the primary pointer is over a touchable UI element.
    static bool IsPointerOverUI();
    // Whether this frame's press went down on a touchable UI element (where it went down).
    static bool IsPressOverUI();

  private:
    Vector2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0.5f;
    int _sortingOrder = 0;
};

}  // namespace Engine
