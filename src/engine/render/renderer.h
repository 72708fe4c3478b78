// The base of every world-space drawable (sprites, coloured quads, text meshes, particles): a
// sorting order and a creation serial, so drawing order is sorting order, then z, then creation.
#pragma once

#include <cstdint>

#include "engine/core/draw_changes.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

class Camera;
class DrawList;

// What a renderer needs to emit its quads: the world-to-device mapping of the camera in use.
class WorldDrawContext {
  public:
    WorldDrawContext(const Camera& camera, Vector2Int size, DrawList& out);
    // A world point in device pixels (top-left origin).
    Vector2 ToDevice(Vector3 world) const;
    // Device pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    DrawList& Out() const { return out_; }

  private:
    Vector2 center_;
    Vector2 half_;
    float pixelsPerUnit_;
    Vector2Int size_;
    DrawList& out_;
};

class Renderer : public Component {
  public:
    Renderer();
    void Fields(FieldVisitor& f) override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { DrawChanges::Assign(_sortingOrder, order); }
    std::uint64_t CreationSerial() const { return serial_; }
    // Emits this renderer's quads; called only for enabled renderers on active objects.
    virtual void Draw(const WorldDrawContext& ctx) = 0;

  protected:
    int _sortingOrder = 0;

  private:
    std::uint64_t serial_;
};

}  // namespace Engine
