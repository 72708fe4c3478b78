/*
 * Resizes float RGBA images and writes them out as 8-bit PNG files. Downscaled and MiddleShrunk
 * both turn each output pixel into a rectangle of the source and let AreaAverage blend it into a
 * new image, leaving the source untouched. Colours are stored without alpha multiplied in, so the
 * averaging weights them by alpha itself. Rounding to bytes happens only in SavePng, which dithers
 * each pixel and throws when SDL fails.
 */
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
    // The mask repeats the table every 4 pixels. Entries 0 to 15 become -0.46875 to 0.46875,
    // always less than half a byte step.
    return (kBayer[y & 3][x & 3] + 0.5f) / 16.f - 0.5f;
}

// The dither is added after scaling, in byte steps: 100.25 becomes 101 in 4 of 16 cells and 100 in
// the rest, so the average is kept.
uint8_t ToByte(float v, float dither) {
    return static_cast<uint8_t>(std::clamp(std::lround(Clamp01(v) * 255.f + dither), 0L, 255L));
}

}  // namespace

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, Rgba{1, 1, 1, 0}) {}

// Weighting by alpha keeps clear pixels from tinting the result: half opaque red and half clear
// white gives red at alpha 0.5. The start must not be negative; the end is clipped to the image,
// so round-off cannot read outside it. `empty` is returned when nothing visible is covered, which
// also avoids dividing by zero.
Rgba Image::AreaAverage(float x0, float x1, float y0, float y1, Rgba empty) const {
    Rgba sum{0.f, 0.f, 0.f, 0.f};
    float area = 0.f;
    for (int py = static_cast<int>(y0); py < std::min(height_, static_cast<int>(std::ceil(y1)));
         ++py) {
        // The part of this row inside the span: for 1.5 to 3, row 1 counts 0.5 and row 2 counts 1.
        const float wy = std::min(y1, py + 1.f) - std::max(y0, static_cast<float>(py));
        for (int px = static_cast<int>(x0); px < std::min(width_, static_cast<int>(std::ceil(x1)));
             ++px) {
            const float w = wy * (std::min(x1, px + 1.f) - std::max(x0, static_cast<float>(px)));
            const Rgba c = At(px, py);
            sum = {sum.r + c.r * c.a * w, sum.g + c.g * c.a * w, sum.b + c.b * c.a * w,
                   sum.a + c.a * w};
            area += w;
        }
    }
    return sum.a > 0.f ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / area} : empty;
}

Image Image::Downscaled(int width, int height) const {
    Image out(width, height);
    // From 512 to 48 pixels the step is 10.667, so output pixel 1 covers 10.667 to 21.333 and
    // takes a third of columns 10 and 21.
    const float sx = static_cast<float>(width_) / width, sy = static_cast<float>(height_) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float x0 = x * sx, x1 = x0 + sx, y0 = y * sy, y1 = y0 + sy;
            out.pixels_[static_cast<size_t>(y) * width + x] =
                AreaAverage(x0, x1, y0, y1, Rgba{1.f, 1.f, 1.f, 0.f});
        }
    }
    return out;
}

// Keeps the borders pixel for pixel and squeezes only what lies between them; the result is square
// whatever the source's shape. `middle` must be above zero and each source side longer than two
// borders.
Image Image::MiddleShrunk(int border, int middle) const {
    // The source span [from, to) that output pixel `o` covers along an axis of `size` pixels.
    auto span = [&](int o, int size, float& from, float& to) {
        // With size 100, border 10 and middle 20 the step is 4: output pixel 10 covers 10 to 14,
        // and pixel 30 copies source pixel 90.
        const float step = static_cast<float>(size - 2 * border) / middle;
        if (o < border) {
            from = static_cast<float>(o);
            to = from + 1.f;
        } else if (o >= border + middle) {
            from = static_cast<float>(o - border - middle + size - border);
            to = from + 1.f;
        } else {
            from = border + (o - border) * step;
            to = from + step;
        }
    };
    const int side = 2 * border + middle;
    Image out(side, side);
    for (int y = 0; y < side; ++y) {
        float y0, y1;
        span(y, height_, y0, y1);
        for (int x = 0; x < side; ++x) {
            float x0, x1;
            span(x, width_, x0, x1);
            // A fully clear span keeps the colour of its first source pixel, where Downscaled
            // would make it clear white.
            out.pixels_[static_cast<size_t>(y) * side + x] =
                AreaAverage(x0, x1, y0, y1, At(static_cast<int>(x0), static_cast<int>(y0)));
        }
    }
    return out;
}

void Image::SavePng(const std::string& path) const {
    // The deleter frees the surface on every way out, including the throws below.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error("cannot create a surface: " + std::string(SDL_GetError()));
    for (int y = 0; y < height_; ++y) {
        // Rows are found by pitch because a surface row may be longer than width * 4 bytes.
        auto* row =
            static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            Rgba c = At(x, y);
            // All four channels share one offset, and RGBA32 fixes the byte order as R, G, B, A on
            // any platform.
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
