// Sprites: PNG images under the resource folder with an optional .json beside them
// ({"pixelsPerUnit": 128, "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace Engine {

// Edge widths in pixels that a 9-slice keeps unscaled.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite final : public Object {
  public:
    // Takes ownership of the texture.
    Sprite(std::unique_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot,
           SpriteBorder border);
    // A sprite of w x h pixels in one colour (tests and placeholder art).
    static std::unique_ptr<Sprite> Solid(int w, int h, Color color, float pixelsPerUnit = 128,
                                         SpriteBorder border = {});
    // A sprite from row-major RGBA8 pixels, top row first.
    static std::unique_ptr<Sprite> FromPixels(int w, int h, const std::vector<std::uint8_t>& rgba,
                                              float pixelsPerUnit = 128, SpriteBorder border = {});
    // The "sprite" loader: the PNG at `fullPath` plus its meta file; throws DataError when the
    // image or the meta file cannot be read.
    static std::unique_ptr<Object> LoadFile(const std::filesystem::path& fullPath,
                                            const std::string& resourcePath);

    int Width() const { return texture_->Width(); }
    int Height() const { return texture_->Height(); }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Normalised pivot, (0, 0) the bottom-left corner.
    Vector2 Pivot() const { return pivot_; }
    const SpriteBorder& Border() const { return border_; }
    // Size in world units (pixels / pixelsPerUnit).
    Vector2 WorldSize() const { return {Width() / pixelsPerUnit_, Height() / pixelsPerUnit_}; }
    Texture& GetTexture() const { return *texture_; }

  private:
    std::unique_ptr<Texture> texture_;
    float pixelsPerUnit_;
    Vector2 pivot_;
    SpriteBorder border_;
};

}  // namespace Engine
