#include "image.h"

#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace Bake {

namespace {

// A 4x4 ordered-dither threshold in (-0.5, 0.5): smooth gradients lose their bands, while flat
// colours stay exactly what was asked for (the offset never crosses a rounding boundary).
float Dither(int x, int y) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (kBayer[y & 3][x & 3] + 0.5f) / 16.f - 0.5f;
}

uint8_t ToByte(float v, float dither) {
    return static_cast<uint8_t>(std::clamp(std::lround(Clamp01(v) * 255.f + dither), 0L, 255L));
}

}  // namespace

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, Rgba{1, 1, 1, 0}) {}

void Image::SavePng(const std::string& path) const {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error("cannot create a surface: " + std::string(SDL_GetError()));
    for (int y = 0; y < height_; ++y) {
        auto* row =
            static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            Rgba c = At(x, y);
            float d = Dither(x, y);
            uint8_t a = ToByte(c.a, d);
            row[x * 4 + 0] = ToByte(c.r, d);
            row[x * 4 + 1] = ToByte(c.g, d);
            row[x * 4 + 2] = ToByte(c.b, d);
            row[x * 4 + 3] = a;
        }
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    }
}

}  // namespace Bake
