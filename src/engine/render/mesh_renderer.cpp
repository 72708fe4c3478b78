/*
 * Emits one solid quad per visible rectangle, carrying its corners through the object's transform
 * and then the camera mapping.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"

namespace Engine {

void MeshRenderer::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("_color", _color);
    f("_size", _size);
}

void MeshRenderer::Draw(const WorldDrawContext& ctx) {
    if (_color.a <= 0) return;
    const Transform& t = transform();
    const float hx = _size.x / 2, hy = _size.y / 2;
    DrawQuad q;
    // World y points up, so +hy is the top edge; this order gives the clockwise-from-top-left
    // corners that DrawQuad expects.
    q.pos = {ctx.ToDevice(t.TransformPoint({-hx, hy, 0})),
             ctx.ToDevice(t.TransformPoint({hx, hy, 0})),
             ctx.ToDevice(t.TransformPoint({hx, -hy, 0})),
             ctx.ToDevice(t.TransformPoint({-hx, -hy, 0}))};
    q.color = _color;
    ctx.Out().quads.push_back(q);
}

}  // namespace Engine
