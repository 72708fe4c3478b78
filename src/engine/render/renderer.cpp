/*
 * Maps world points to device pixels for one camera and frame size, and numbers renderers as they
 * are constructed so that ties in drawing order can be settled.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace Engine {

namespace {
std::uint64_t nextRendererSerial = 1;
}

WorldDrawContext::WorldDrawContext(const Camera& camera, Vector2Int size, DrawList& out)
    : size_(size), out_(out) {
    const Vector3 p = camera.transform().Position();
    center_ = {p.x, p.y};
    const float halfH = camera.OrthographicSize();
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / size.y : 1.0f;
    half_ = {halfH * aspect, halfH};
    // The camera's size is half the visible height: 5 on a 1080-pixel-high target gives 108 pixels
    // per unit.
    pixelsPerUnit_ = halfH > 0 ? size.y / (2 * halfH) : 1.0f;
}

Vector2 WorldDrawContext::ToDevice(Vector3 w) const {
    // The camera's centre lands mid-target, and y is subtracted because device rows count
    // downwards.
    return {(w.x - center_.x) * pixelsPerUnit_ + size_.x * 0.5f,
            size_.y * 0.5f - (w.y - center_.y) * pixelsPerUnit_};
}

Renderer::Renderer() : serial_(nextRendererSerial++) {}

void Renderer::Fields(FieldVisitor& f) {
    f("_sortingOrder", _sortingOrder);
}

}  // namespace Engine
