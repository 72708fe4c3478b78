// One frame's drawing as plain data: textured or solid quads in screen pixels (top-left origin,
// as the device draws) in painting order. Building it is cheap, so it doubles as the "did anything
// on screen change" test: an unchanged hash means the previous frame is still on screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

class Texture;

struct DrawQuad {
    Texture* texture = nullptr;  // nullptr: a solid colour
    // Corners in device pixels, clockwise from the top left of the image.
    std::array<Vector2, 4> pos;
    // Texture coordinates of the corners (0..1, v down).
    std::array<Vector2, 4> uv{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
    Color color;
};

class DrawList {
  public:
    Color clearColor = Color::Black();
    Vector2Int size;  // the drawing area in pixels
    std::vector<DrawQuad> quads;

    void Clear() {
        quads.clear();
        clearColor = Color::Black();
    }
    // An axis-aligned quad from (x, y) (top left) of w x h pixels.
    void AddRect(Texture* texture, float x, float y, float w, float h, Color color,
                 Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});
    // A hash of everything that decides the picture.
    std::uint64_t Hash() const;
};

}  // namespace Engine
