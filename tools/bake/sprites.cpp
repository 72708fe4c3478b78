#include "sprites.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distance.h"
#include "theme.h"

namespace Bake {

namespace {

constexpr int kUnit = Output::kPixelsPerUnit;
constexpr float kPi = 3.14159265f;
constexpr Rgba kWhite{1.f, 1.f, 1.f, 1.f};

// The six playing colours blended in order; `u` runs 0..1 across them. `cyclic` closes the
// ring back to the first colour, for things that go all the way round.
Rgba Rainbow(float u, bool cyclic = false) {
    int count = cyclic ? 6 : 5;
    float x = u * count;
    if (cyclic) {
        x = std::fmod(x, 6.f);
        if (x < 0.f) x += 6.f;
    } else {
        x = std::clamp(x, 0.f, 5.f);
    }
    int i = std::min(static_cast<int>(x), 5);
    float f = Smoothstep(0.f, 1.f, x - i);
    return Mix(kShapeColours[1 + i], kShapeColours[1 + (i + 1) % 6], f);
}

// Paints a rounded body from `min` to `max` with the game's block look: a soft vertical
// gradient, a light top rim, a darker bottom lip and a gentle gloss across the upper part.
// `base(p)` gives the body colour at a point; `scale` shrinks the rims for smaller art.
template <class Base>
void PaintBlock(Image& image, Vec2 min, Vec2 max, float radius, Base&& base, float gloss = 0.16f,
                float scale = 1.f) {
    float height = max.y - min.y;
    auto body = [=](Vec2 p) { return RoundedBox(p, min, max, radius); };
    Vec2 sheenMin{min.x + radius * 0.45f, min.y + 6.f * scale};
    Vec2 sheenMax{max.x - radius * 0.45f, min.y + height * 0.45f};
    image.Paint(
        [&](float x, float y) {
            return body({x, y});
        },
        [&](float x, float y, float d) {
            Vec2 p{x, y};
            float t = Clamp01((y - min.y) / height);
            Rgba c = base(p);
            c = Mix(c, kWhite, 0.14f * (1.f - t) * (1.f - t));
            c = Scale(c, 1.f - 0.2f * t * t);
            // Rims follow the outline, lit from above: the outline's vertical slope
            // says how much a point faces up or down.
            float ny = 0.5f * (body({x, y + 1.f}) - body({x, y - 1.f}));
            float depth = -d;
            float top = (1.f - Smoothstep(1.f * scale, 7.f * scale, depth)) * std::max(0.f, -ny);
            float lip = (1.f - Smoothstep(1.f * scale, 9.f * scale, depth)) * std::max(0.f, ny);
            float edge = 1.f - Smoothstep(0.5f * scale, 2.5f * scale, depth);
            c = Mix(c, kWhite, 0.42f * top);
            c = Scale(c, 1.f - 0.26f * lip - 0.08f * edge);
            float sheenD = RoundedBox(p, sheenMin, sheenMax, radius * 0.6f);
            float sheen = (1.f - Smoothstep(-10.f * scale, 2.f * scale, sheenD)) *
                          (1.f - Smoothstep(sheenMin.y, sheenMax.y, y));
            return Mix(c, kWhite, gloss * sheen);
        });
}

Image Shape(int size, int colour) {
    float width = static_cast<float>(size * kUnit);
    Image image(size * kUnit, kUnit);
    Vec2 min{kShapeInset, kShapeInset}, max{width - kShapeInset, kUnit - kShapeInset};
    if (colour == kRainbow) {
        // The colours sweep once across the body on a slight slant, whatever its length.
        PaintBlock(
            image, min, max, kShapeRadius,
            [&](Vec2 p) { return Rainbow((p.x + 0.25f * p.y) / (width + 0.25f * kUnit)); }, 0.2f);
    } else {
        Rgba c = kShapeColours[colour];
        PaintBlock(
            image, min, max, kShapeRadius, [c](Vec2) { return c; }, colour == 0 ? 0.08f : 0.16f);
    }
    return image;
}

Image Solid(int width, int height, Rgba colour) {
    Image image(width, height);
    image.Fill([colour](float, float) { return colour; });
    return image;
}

// A soft round glow with a hot white core.
Image Particle(int colour, bool white) {
    Image image(32, 32);
    image.Fill([&](float x, float y) {
        Vec2 q{x - 16.f, y - 16.f};
        float r = Length(q) / 16.f;
        Rgba c = white                ? kWhite
                 : colour == kRainbow ? Rainbow(std::atan2(q.y, q.x) / (2.f * kPi) + 0.5f, true)
                                      : kShapeColours[colour];
        c = Mix(c, kWhite, 0.65f * (1.f - Smoothstep(0.f, 0.45f, r)));
        return WithAlpha(c, std::pow(Clamp01(1.f - r), 1.7f));
    });
    return image;
}

// Diagonal bands of colour glowing along the shape's outline, with a soft streak of light, meant
// to be laid over a rainbow shape and faded in and out.
Image RainbowOverlay(int size) {
    float width = static_cast<float>(size * kUnit);
    Image image(size * kUnit, kUnit);
    Vec2 min{kShapeInset, kShapeInset}, max{width - kShapeInset, kUnit - kShapeInset};
    image.Fill([&](float x, float y) {
        float d = RoundedBox({x, y}, min, max, kShapeRadius);
        Rgba band = Rainbow((x + 0.6f * y) / 256.f, true);
        float glow = std::exp(-std::abs(d + 1.5f) / 4.f);
        float inner = d < 0.f ? 0.18f + 0.12f * Smoothstep(-40.f, 0.f, d) : 0.f;
        float f = std::fmod((x - 0.6f * y) / kUnit + 10.2f, 1.f);
        float streak = d < 0.f ? std::exp(-std::pow((f - 0.5f) / 0.08f, 2.f)) : 0.f;
        float outside = 1.f - Smoothstep(0.f, kShapeInset - 0.5f, d);
        float alpha = Clamp01(0.9f * glow + inner + 0.35f * streak) * outside;
        return WithAlpha(Mix(band, kWhite, 0.3f * glow + 0.5f * streak), alpha);
    });
    return image;
}

Image MatchHighlight() {
    Image image(kUnit, kUnit);
    Vec2 min{kShapeInset, kShapeInset}, max{kUnit - kShapeInset, kUnit - kShapeInset};
    image.Fill([&](float x, float y) {
        float d = RoundedBox({x, y}, min, max, kShapeRadius);
        float glow = d < -6.f ? 0.35f * std::exp((d + 6.f) / 7.f) : 0.f;
        return WithAlpha(kWhite, glow);
    });
    image.Paint(
        [&](float x, float y) {
            return std::abs(RoundedBox({x, y}, min, max, kShapeRadius) + 3.f) - 3.f;
        },
        [](float, float, float) { return kWhite; });
    return image;
}

// The keyboard's selection around a shape of `size` cells: a bright rounded outline just outside
// the shape's body with a soft glow outwards.
Image SelectionRing(int size) {
    float width = static_cast<float>(size * kUnit);
    Image image(size * kUnit, kUnit);
    Vec2 min{2.f, 2.f}, max{width - 2.f, kUnit - 2.f};
    image.Fill([&](float x, float y) {
        float d = RoundedBox({x, y}, min, max, kShapeRadius + 2.f);
        float glow = d > -9.f && d < 0.f ? 0.3f * (1.f - Smoothstep(-9.f, 0.f, d)) : 0.f;
        return WithAlpha(kWhite, glow);
    });
    image.Paint(
        [&](float x, float y) {
            return std::abs(RoundedBox({x, y}, min, max, kShapeRadius + 2.f) + 4.f) - 4.f;
        },
        [](float, float, float) { return kWhite; });
    return image;
}

// The focus ring of a button chosen with keys or a pad; nine-sliced over any button size.
Image FocusRing() {
    Image image(128, 128);
    image.Paint(
        [](float x, float y) {
            return std::abs(RoundedBox({x, y}, {4.f, 4.f}, {124.f, 124.f}, 40.f) + 5.f) - 5.f;
        },
        [](float, float, float) { return kWhite; });
    return image;
}

// A hand pointing up with its index finger, white with a navy outline so it reads on the board
// and on shapes of any colour; the fingertip is near the top middle.
Image Hand() {
    Image image(kUnit, kUnit);
    auto hand = [](Vec2 p) {
        float finger = Capsule(p, {50.f, 14.f}, {50.f, 66.f}, 12.f);
        float palm = RoundedBox(p, {34.f, 62.f}, {100.f, 120.f}, 20.f);
        // Three fingers folded into the palm, each a little lower than the last.
        float knuckles = Union(Capsule(p, {68.f, 60.f}, {68.f, 72.f}, 10.f),
                               Union(Capsule(p, {82.f, 64.f}, {82.f, 76.f}, 9.5f),
                                     Capsule(p, {94.f, 70.f}, {94.f, 80.f}, 8.5f)));
        float thumb = Capsule(p, {38.f, 92.f}, {20.f, 70.f}, 10.f);
        return Union(Union(finger, palm), Union(knuckles, thumb));
    };
    image.Paint(
        [&](float x, float y) {
            return hand({x, y});
        },
        [](float, float, float d) { return d > -4.5f ? kNavy : kWhite; });
    return image;
}

// A thin line, brightest in the middle and fading out towards both ends.
Image AxisLine() {
    Image image(4, kUnit);
    image.Fill([](float x, float y) {
        float across = 1.f - Smoothstep(1.f, 2.f, std::abs(x - 2.f));
        float along = std::pow(std::sin(kPi * y / kUnit), 0.6f);
        return WithAlpha(kWhite, across * along);
    });
    return image;
}

// White art meant to be tinted at run time: a gentle top-to-bottom shade and a darker bottom
// lip keep some depth whatever the tint.
template <class Distance>
Image WhiteBody(int width, int height, Distance&& distance, float shade, float lip) {
    Image image(width, height);
    image.Paint(
        [&](float x, float y) {
            return distance(Vec2{x, y});
        },
        [&](float x, float y, float d) {
            float t = y / height;
            float ny = 0.5f * (distance(Vec2{x, y + 1.f}) - distance(Vec2{x, y - 1.f}));
            float bottom = (1.f - Smoothstep(1.f, 7.f, -d)) * std::max(0.f, ny);
            return Scale(kWhite, 1.f - shade * t - lip * bottom);
        });
    return image;
}

Image NextRowMarker(int size) {
    float width = static_cast<float>(size * kUnit);
    return WhiteBody(
        size * kUnit, 32,
        [=](Vec2 p) {
            return RoundedBox(p, {6.f, 6.f}, {width - 6.f, 26.f}, 10.f);
        },
        0.1f, 0.1f);
}

// A coming shape in the next-row preview: the block's look in its colour on a short bar, as wide
// as the shape. The rainbow's bar glows all round in its colours, as a rainbow block does when
// it chains.
Image NextRowPreview(int size, int colour) {
    const float width = static_cast<float>(size * kUnit);
    Image image(size * kUnit, 64);
    const Vec2 min{8.f, 12.f}, max{width - 8.f, 52.f};
    constexpr float kRadius = 14.f;
    if (colour == kRainbow) {
        image.Fill([&](float x, float y) {
            float d = RoundedBox({x, y}, min, max, kRadius);
            float glow = d > 0.f ? 0.85f * (1.f - Smoothstep(0.f, 12.f, d)) : 0.f;
            return WithAlpha(Mix(Rainbow(x / width), kWhite, 0.3f), glow);
        });
        PaintBlock(
            image, min, max, kRadius, [&](Vec2 p) { return Rainbow(p.x / width); }, 0.2f, 0.4f);
    } else {
        Rgba c = kShapeColours[colour];
        PaintBlock(
            image, min, max, kRadius, [c](Vec2) { return c; }, 0.16f, 0.4f);
    }
    return image;
}

// The white icons, each an outline drawn into a 128 px square.
float MusicNote(Vec2 p) {
    float heads = Union(Ellipse(p, {42.f, 94.f}, 15.f, 11.f, -0.4f),
                        Ellipse(p, {90.f, 82.f}, 15.f, 11.f, -0.4f));
    float stems = Union(RoundedBox(p, {47.f, 34.f}, {55.f, 94.f}, 2.f),
                        RoundedBox(p, {95.f, 22.f}, {103.f, 82.f}, 2.f));
    float beam = Polygon(p, {{47.f, 32.f}, {103.f, 20.f}, {103.f, 37.f}, {47.f, 49.f}}) - 1.f;
    return Union(Union(heads, stems), beam);
}

float Slashed(float shape, Vec2 p) {
    float slash = Capsule(p, {24.f, 24.f}, {104.f, 104.f}, 7.f);
    return Union(Subtract(shape, slash - 6.f), slash);
}

float Speaker(Vec2 p) {
    float body = RoundedBox(p, {16.f, 48.f}, {40.f, 80.f}, 4.f);
    float cone = Polygon(p, {{36.f, 49.f}, {60.f, 28.f}, {60.f, 100.f}, {36.f, 79.f}}) - 2.f;
    return Union(body, cone);
}

float SoundOn(Vec2 p) {
    float waves = Union(Arc(p, {58.f, 64.f}, 20.f, 5.5f, 0.f, 0.85f),
                        Arc(p, {58.f, 64.f}, 40.f, 5.5f, 0.f, 0.85f));
    return Union(Speaker(p), waves);
}

float SoundOff(Vec2 p) {
    float cross = Union(Capsule(p, {78.f, 50.f}, {106.f, 78.f}, 6.f),
                        Capsule(p, {106.f, 50.f}, {78.f, 78.f}, 6.f));
    return Union(Speaker(p), cross);
}

float More(Vec2 p) {
    return Union(Union(Circle(p, {32.f, 64.f}, 11.f), Circle(p, {64.f, 64.f}, 11.f)),
                 Circle(p, {96.f, 64.f}, 11.f));
}

float Close(Vec2 p) {
    return Union(Capsule(p, {36.f, 36.f}, {92.f, 92.f}, 8.f),
                 Capsule(p, {92.f, 36.f}, {36.f, 92.f}, 8.f));
}

float Restart(Vec2 p) {
    // Open at the upper right; the arrow head at the top end points clockwise into the gap.
    float ring = Arc(p, {64.f, 66.f}, 36.f, 7.f, 2.0944f, 2.5f);
    float head = Polygon(p, {{60.f, 12.f}, {60.f, 48.f}, {86.f, 30.f}}) - 2.f;
    return Union(ring, head);
}

float Play(Vec2 p) {
    return Polygon(p, {{48.f, 34.f}, {48.f, 94.f}, {96.f, 64.f}}) - 6.f;
}

float StarIcon(Vec2 p) {
    return Star(p, {64.f, 68.f}, 50.f, 0.5f) - 4.f;
}

float HeartIcon(Vec2 p) {
    return Heart(p, {64.f, 66.f}, 84.f);
}

float Video(Vec2 p) {
    float body = RoundedBox(p, {14.f, 36.f}, {84.f, 92.f}, 12.f);
    float play = Polygon(p, {{40.f, 50.f}, {40.f, 78.f}, {62.f, 64.f}}) - 1.5f;
    float lens = Polygon(p, {{82.f, 58.f}, {110.f, 42.f}, {110.f, 86.f}, {82.f, 70.f}}) - 3.f;
    return Union(Subtract(body, play), lens);
}

// Three rising bars on a base line.
float StatsIcon(Vec2 p) {
    float bars = RoundedBox(p, {22.f, 70.f}, {44.f, 104.f}, 5.f);
    bars = Union(bars, RoundedBox(p, {53.f, 46.f}, {75.f, 104.f}, 5.f));
    bars = Union(bars, RoundedBox(p, {84.f, 24.f}, {106.f, 104.f}, 5.f));
    return bars;
}

// A cog: a ring with eight rounded teeth.
float SettingsIcon(Vec2 p) {
    const Vec2 c{64.f, 64.f};
    float cog = Circle(p, c, 34.f);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.7853982f;
        const Vec2 d{std::cos(a), std::sin(a)};
        cog = Union(cog, Capsule(p, {c.x + d.x * 30.f, c.y + d.y * 30.f},
                                 {c.x + d.x * 42.f, c.y + d.y * 42.f}, 8.f));
    }
    return Subtract(cog, Circle(p, c, 15.f));
}

template <class Distance>
Image Icon(Distance&& distance) {
    Image image(kUnit, kUnit);
    image.Paint(
        [&](float x, float y) {
            return distance(Vec2{x, y});
        },
        [](float, float, float) { return kWhite; });
    return image;
}

}  // namespace

// The app icon at 512 px, as the layout in theme.h places it.
Image AppIcon() {
    using namespace AppIconLayout;
    Image image(kSize, kSize);
    image.Paint(
        [](float x, float y) {
            return RoundedBox({x, y}, {0.f, 0.f}, {512.f, 512.f}, kCornerRadius);
        },
        [](float, float y, float) { return Mix(kTop, kBottom, y / 512.f); });
    image.Paint(
        [](float x, float y) {
            return RoundedBox({x, y}, {kOrigin, kOrigin}, {kOrigin + kBoard, kOrigin + kBoard},
                              kBoardRadius);
        },
        [](float x, float y, float) {
            int cx = static_cast<int>((x - kOrigin) / kCell),
                cy = static_cast<int>((y - kOrigin) / kCell);
            return ((cx + cy) & 1) ? kTileOdd : kTileEven;
        });
    for (const Block& b : kBlocks) {
        Vec2 min{kOrigin + b.column * kCell + kShapeInset * kScale,
                 kOrigin + b.row * kCell + kShapeInset * kScale - b.drop};
        Vec2 max{kOrigin + (b.column + b.size) * kCell - kShapeInset * kScale,
                 kOrigin + (b.row + 1) * kCell - kShapeInset * kScale - b.drop};
        if (b.colour == kRainbow) {
            PaintBlock(
                image, min, max, kShapeRadius * kScale,
                [&](Vec2 p) {
                    return Rainbow((p.x - min.x + 0.25f * (p.y - min.y)) /
                                   (max.x - min.x + 0.25f * kCell));
                },
                0.2f, kScale);
        } else {
            Rgba c = kShapeColours[b.colour];
            PaintBlock(
                image, min, max, kShapeRadius * kScale, [c](Vec2) { return c; }, 0.16f, kScale);
        }
    }
    return image;
}

void BakeSprites(Output& output) {
    for (int size = 1; size <= 4; ++size) {
        for (int colour = 0; colour <= kRainbow; ++colour) {
            output.Sprite(fmt::format("Sprites/Shapes/shape_s{}_c{}.png", size, colour),
                          Shape(size, colour));
            output.Sprite(fmt::format("Sprites/NextRow/shape_s{}_c{}.png", size, colour),
                          NextRowPreview(size, colour));
        }
        output.Sprite(fmt::format("Sprites/Effects/rainbow_overlay_s{}.png", size),
                      RainbowOverlay(size));
        output.Sprite(fmt::format("Sprites/NextRow/size_{}.png", size), NextRowMarker(size));
        output.Sprite(fmt::format("Sprites/Effects/selection_s{}.png", size), SelectionRing(size));
    }

    output.Sprite("Sprites/Tiles/tile_even.png", Solid(kUnit, kUnit, kTileEven));
    output.Sprite("Sprites/Tiles/tile_odd.png", Solid(kUnit, kUnit, kTileOdd));
    output.Sprite("Sprites/Tiles/tile_white.png", Solid(kUnit, kUnit, kWhite));

    for (int colour = 0; colour <= kRainbow; ++colour) {
        output.Sprite(fmt::format("Sprites/Particles/particle_c{}.png", colour),
                      Particle(colour, false));
    }
    output.Sprite("Sprites/Particles/particle_white.png", Particle(0, true));

    output.Sprite("Sprites/Effects/match_highlight.png", MatchHighlight());
    output.Sprite("Sprites/Effects/axis_line.png", AxisLine());

    // Painted at 256 px for its shading, kept at 112: the renderer holds the whole texture for
    // as long as a card or the best-score box shows it, and only the border is drawn 1:1.
    output.Sprite("Sprites/UI/panel.png",
                  WhiteBody(
                      256, 256,
                      [](Vec2 p) {
                          return RoundedBox(p, {2.f, 2.f}, {254.f, 254.f}, 40.f);
                      },
                      0.04f, 0.08f)
                      .MiddleShrunk(48, 16),
                  {48, 48, 48, 48});
    output.Sprite("Sprites/UI/button.png",
                  WhiteBody(
                      256, 96,
                      [](Vec2 p) {
                          return RoundedBox(p, {3.f, 3.f}, {253.f, 93.f}, 40.f);
                      },
                      0.1f, 0.14f));
    output.Sprite("Sprites/UI/button_round.png", WhiteBody(
                                                     kUnit, kUnit,
                                                     [](Vec2 p) {
                                                         return Circle(p, {64.f, 64.f}, 61.f);
                                                     },
                                                     0.1f, 0.14f));
    output.Sprite("Sprites/UI/bar.png",
                  WhiteBody(
                      256, 32,
                      [](Vec2 p) {
                          return RoundedBox(p, {2.f, 2.f}, {254.f, 30.f}, 14.f);
                      },
                      0.06f, 0.f));
    output.Sprite("Sprites/UI/white.png", Solid(8, 8, kWhite));
    output.Sprite("Sprites/UI/focus_ring.png", FocusRing(), {48, 48, 48, 48});
    output.Sprite("Sprites/UI/hand.png", Hand());

    struct NamedIcon {
        const char* name;
        float (*distance)(Vec2);
    };
    static constexpr NamedIcon kIcons[] = {
        {"icon_music_on", MusicNote},
        {"icon_music_off", [](Vec2 p) { return Slashed(MusicNote(p), p); }},
        {"icon_sound_on", SoundOn},
        {"icon_sound_off", SoundOff},
        {"icon_more", More},
        {"icon_close", Close},
        {"icon_restart", Restart},
        {"icon_play", Play},
        {"icon_star", StarIcon},
        {"icon_heart", HeartIcon},
        {"icon_video", Video},
        {"icon_stats", StatsIcon},
        {"icon_settings", SettingsIcon},
    };
    for (const NamedIcon& icon : kIcons) {
        output.Sprite(fmt::format("Sprites/UI/{}.png", icon.name), Icon(icon.distance));
    }

    const Image appIcon = AppIcon();
    output.Sprite("Sprites/Icon/app_icon.png", appIcon);
    // The window's own icon: the window system keeps a copy for the life of the window, and
    // shows it at taskbar and switcher sizes.
    output.Sprite("Sprites/Icon/window_icon.png",
                  appIcon.Downscaled(kWindowIconSize, kWindowIconSize));
}

}  // namespace Bake
