/*
 * Holds a zero-filled RGBA pixel buffer and reads single pixels from it with bounds checking.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

namespace Engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

std::uint32_t RenderTexture::PixelRGBA(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Red lands in the highest byte and alpha in the lowest, so opaque red reads 0xFF0000FF.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace Engine
