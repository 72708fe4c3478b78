// An off-screen picture a camera can draw into (the transparent screenshot): RGBA8 pixels, top row
// first, filled by Camera::Render.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class RenderTexture {
  public:
    // A w x h target (clamped to at least 1 x 1), fully transparent.
    RenderTexture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row-major RGBA8, top row first; width * height * 4 bytes.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
    // Colour of one pixel with (0, 0) the top-left corner; {0,0,0,0} outside.
    std::uint32_t PixelRGBA(int x, int y) const;

  private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine
