/*
 * Turns requests for plain rectangles into four-cornered quads, and boils the whole list down to
 * one number so that two frames can be compared cheaply.
 */
#include "engine/render/draw_list.h"

#include <cstring>

#include "engine/render/texture.h"

namespace Engine {

void DrawList::AddRect(Texture* texture, float x, float y, float w, float h, Color color,
                       Vector2 uv0, Vector2 uv1) {
    // A rectangle nobody could see adds no quad, so it leaves the hash alone too.
    if (w <= 0 || h <= 0 || color.a <= 0) return;
    DrawQuad q;
    q.texture = texture;
    // Positions and texture coordinates both run clockwise from the top left, so entry i of one
    // belongs to entry i of the other.
    q.pos = {Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}};
    q.uv = {uv0, Vector2{uv1.x, uv0.y}, uv1, Vector2{uv0.x, uv1.y}};
    q.color = color;
    quads.push_back(q);
}

std::uint64_t DrawList::Hash() const {
    // FNV-1a over the raw quad bytes; DrawQuad is padding-free plain data.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    mix(&clearColor, sizeof clearColor);
    mix(&size, sizeof size);
    for (const DrawQuad& q : quads) {
        // The texture goes in as its serial, 0 for a solid quad, because a freed texture's address
        // could be reused by another.
        const std::uint64_t tex = q.texture ? q.texture->Serial() : 0;
        mix(&tex, sizeof tex);
        mix(q.pos.data(), sizeof q.pos);
        mix(q.uv.data(), sizeof q.uv);
        mix(&q.color, sizeof q.color);
    }
    return h;
}

}  // namespace Engine
