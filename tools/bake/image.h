// A floating-point RGBA canvas the baker paints signed-distance layers into, saved as 8-bit PNG.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Bake {

// A straight-alpha colour with every channel in 0..1.
struct Rgba {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
};

// Clamps to 0..1; used for coverage and blend factors everywhere.
inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Hermite step from 0 at `e0` to 1 at `e1` (either order).
inline float Smoothstep(float e0, float e1, float v) {
    float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}

// An opaque colour from 0xRRGGBB, with an optional alpha.
constexpr Rgba Hex(uint32_t rgb, float a = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, a};
}

// Linear blend of every channel, `t` = 0 gives `x`.
inline Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

// Scales the colour channels (darkens below 1), keeping alpha.
inline Rgba Scale(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The same colour with another alpha.
inline Rgba WithAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

// An RGBA pixel grid; layers are composited over it with straight-alpha "over".
class Image {
  public:
    // A fully transparent image of the given size in pixels.
    Image(int width, int height);

    // Size in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Composites one layer: `distance(x, y)` is the signed distance in pixels from the pixel
    // centre to the layer's outline (negative inside) and `colour(x, y, d)` its colour there.
    // Coverage is the box-filtered distance, which anti-aliases edges without supersampling.
    template <class Distance, class Colour>
    void Paint(Distance&& distance, Colour&& colour) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float d = distance(px, py);
                Rgba& dst = pixels_[static_cast<size_t>(y) * width_ + x];
                float coverage = Clamp01(0.5f - d);
                if (coverage <= 0.f && dst.a > 0.f) continue;
                Blend(dst, colour(px, py, d), coverage);
            }
        }
    }

    // Composites a layer that covers every pixel; the colour's alpha alone shapes it.
    template <class Colour>
    void Fill(Colour&& colour) {
        Paint([](float, float) { return -1e9f; },
              [&](float x, float y, float) { return colour(x, y); });
    }

    // The pixel at integer coordinates (no bounds check beyond the vector's).
    Rgba At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // A smaller copy, each pixel the area average of what it covers (alpha-weighted, so the
    // colour of transparent pixels does not bleed into the edges).
    Image Downscaled(int width, int height) const;

    // A nine-slice sprite kept small: the `border` pixels along each edge stay as they are and
    // the middle rows and columns between them are area-averaged down to `middle` pixels. The
    // middle is stretched at run time anyway, and a smooth gradient across it comes back from
    // the fewer samples, while the renderer holds a much smaller texture.
    Image MiddleShrunk(int border, int middle) const;

    // Writes the image as an 8-bit RGBA PNG; throws std::runtime_error on failure.
    void SavePng(const std::string& path) const;

  private:
    // The colour over the source rectangle [x0, x1) x [y0, y1), each pixel weighted by its
    // covered area and its alpha (so transparent pixels lend no colour); `empty` where nothing
    // in it is opaque at all.
    Rgba AreaAverage(float x0, float x1, float y0, float y1, Rgba empty) const;
    // "Over" with straight alpha. Fully transparent pixels still take the layer's colour so that
    // bilinear filtering at run time blends an edge towards its own colour, not towards black.
    static void Blend(Rgba& dst, Rgba src, float coverage) {
        float sa = src.a * coverage;
        if (sa <= 0.f) {
            if (dst.a <= 0.f) dst = WithAlpha(src, 0.f);
            return;
        }
        float da = dst.a * (1.f - sa);
        float oa = sa + da;
        dst = {(src.r * sa + dst.r * da) / oa, (src.g * sa + dst.g * da) / oa,
               (src.b * sa + dst.b * da) / oa, oa};
    }

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace Bake
