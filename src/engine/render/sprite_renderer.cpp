/*
 * Turns a sprite into one textured quad: the pivot places the rectangle in local space, the
 * transform and the draw context carry its corners to device pixels, then flip and cut adjust the
 * result.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"

namespace Engine {

void SpriteRenderer::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("_sprite", _sprite);
    f("_color", _color);
    f("_flipX", _flipX);
}

Vector2 SpriteRenderer::BoundsSize() const {
    Sprite* s = _sprite.Get();
    if (!s) return {};
    const Vector3 scale = transform().LossyScale();
    return {s->WorldSize().x * std::abs(scale.x), s->WorldSize().y * std::abs(scale.y)};
}

void SpriteRenderer::Draw(const WorldDrawContext& ctx) {
    Sprite* s = _sprite.Get();
    if (!s || _color.a <= 0) return;
    const Vector2 size = s->WorldSize();
    // Puts the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0) spans x -1 to 1.
    const Vector2 lo{-s->Pivot().x * size.x, -s->Pivot().y * size.y};
    const Vector2 hi{lo.x + size.x, lo.y + size.y};
    const Transform& t = transform();
    DrawQuad q;
    q.texture = &s->GetTexture();
    q.pos = {ctx.ToDevice(t.TransformPoint({lo.x, hi.y, 0})),
             ctx.ToDevice(t.TransformPoint({hi.x, hi.y, 0})),
             ctx.ToDevice(t.TransformPoint({hi.x, lo.y, 0})),
             ctx.ToDevice(t.TransformPoint({lo.x, lo.y, 0}))};
    // Only u is mirrored, so the quad keeps its place even with an off-centre pivot.
    if (_flipX) q.uv = {Vector2{1, 0}, Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}};
    if (clipBelow_) {
        // Device y grows downwards: the cut moves the lower corners up and their v with them.
        const float line = ctx.ToDevice({0, *clipBelow_, 0}).y;
        const float top = q.pos[0].y, bottom = q.pos[3].y;
        if (top < bottom && bottom > line) {
            if (top >= line) return;
            const float v = (line - top) / (bottom - top);
            q.pos[2].y = q.pos[3].y = line;
            q.uv[2].y = q.uv[3].y = v;
        }
    }
    q.color = _color;
    ctx.Out().quads.push_back(q);
}

}  // namespace Engine
