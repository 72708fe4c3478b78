// The build's baked content: every sprite and sound the game names exists with the right form.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/png_codec.h"
#include "engine/serialization/json_parse.h"

using Engine::Resources;

namespace {

// Binary mode keeps the bytes as they are on disk, which the WAV parser needs. A file that cannot
// be opened gives an empty string and no error here, so the trouble shows up only when the content
// is parsed.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The path is relative to the resource root and has no extension, because each sprite is looked up
// twice, as a .png and as a .json. Sizes are in pixels.
struct SpriteCase {
    std::string path;
    int width, height;
};

// Lists 82 sprites, built from the naming pattern instead of read from disk, so a file that was
// never baked is noticed. A cell is 128 px wide: a shape of size 3 is 384 by 128, and its preview
// is 384 by 64.
std::vector<SpriteCase> Sprites() {
    std::vector<SpriteCase> out;
    for (int s = 1; s <= 4; ++s)
        for (int c = 0; c <= 7; ++c)
            out.push_back({fmt::format("Sprites/Shapes/shape_s{}_c{}", s, c), 128 * s, 128});
    for (const char* t : {"tile_even", "tile_odd", "tile_white"})
        out.push_back({std::string("Sprites/Tiles/") + t, 128, 128});
    for (int s = 1; s <= 4; ++s) {
        out.push_back({fmt::format("Sprites/NextRow/size_{}", s), 128 * s, 32});
        for (int c = 0; c <= 7; ++c)
            out.push_back({fmt::format("Sprites/NextRow/shape_s{}_c{}", s, c), 128 * s, 64});
    }
    for (int c = 0; c <= 7; ++c)
        out.push_back({fmt::format("Sprites/Particles/particle_c{}", c), 32, 32});
    // The panel is nine-sliced: its middle is kept small, the renderer holds all of it.
    out.push_back({"Sprites/UI/panel", 112, 112});
    out.push_back({"Sprites/Icon/app_icon", 512, 512});
    out.push_back({"Sprites/Icon/window_icon", 128, 128});
    return out;
}

TEST(BakedContent, SpritesHaveTheirSizeAndMeta) {
    for (const SpriteCase& sc : Sprites()) {
        SCOPED_TRACE(sc.path);
        const auto png = Resources::FullPath(sc.path + ".png");
        std::string error;
        SDL_Surface* surface = Engine::PngCodec::Load(png.string(), error);
        // Stops the whole test at the first sprite that does not load, since the lines after it
        // read the surface.
        ASSERT_NE(surface, nullptr) << error;
        EXPECT_EQ(surface->w, sc.width);
        EXPECT_EQ(surface->h, sc.height);
        SDL_FreeSurface(surface);
        auto meta = Engine::ParseJson(ReadAll(Resources::FullPath(sc.path + ".json")));
        // With 128 pixels to a unit, a shape picture of size s is s units wide.
        EXPECT_EQ(meta.at("pixelsPerUnit").get<int>(), 128);
    }
}

TEST(BakedContent, SoundsAreWavAndMusicLoopsLongEnough) {
    for (const char* name : {"place", "break_1", "break_2", "break_3", "new_row", "rainbow",
                             "game_over", "button", "music_loop"}) {
        SCOPED_TRACE(name);
        auto bytes = ReadAll(Resources::FullPath(std::string("Audio/") + name + ".wav"));
        // The header is parsed straight from the bytes, so no audio device is needed.
        auto info = Engine::AudioClip::ParseWav(bytes);
        ASSERT_TRUE(info.ok) << info.problem;
        EXPECT_GT(info.lengthSeconds, 0.02);
        if (std::string(name) == "music_loop")
            EXPECT_GE(info.lengthSeconds, 16.0);
        else
            EXPECT_LT(info.lengthSeconds, 3.0);
    }
}

}  // namespace

namespace {

// Pixels are stored row by row from the top with no padding. In a picture 16 wide, At(2, 1) reads
// index 18. At does not check its range, so callers compare the size first.
struct Pixels {
    int w = 0, h = 0;
    std::vector<SDL_Color> px;
    SDL_Color At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// A file that does not load gives an empty picture of width 0, which the size checks in the test
// then report.
Pixels LoadRgba(const std::filesystem::path& file) {
    Pixels p;
    std::string error;
    SDL_Surface* loaded = Engine::PngCodec::Load(file.string(), error);
    if (!loaded) return p;
    // RGBA32 means the bytes lie in the order r, g, b, a on any machine, so they can be read one
    // by one below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The pitch is the length of a row in bytes and may be more than 4 times the width, so
            // rows are stepped by it and not by the width.
            const auto* b = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p.px.push_back({b[0], b[1], b[2], b[3]});
        }
    SDL_FreeSurface(s);
    return p;
}

// The desktop icons are the app icon scaled down: the same rounded square (clear corners, an
// opaque inside) and the same colours on average, with no dark or light fringe from the scaling.
TEST(BakedContent, DesktopIconsAreTheAppIconAtEachSize) {
    const Pixels full = LoadRgba(Resources::FullPath("Sprites/Icon/app_icon.png"));
    ASSERT_EQ(full.w, 512);
    // Each colour is weighted by its alpha and the sum is divided by the full pixel count, so
    // clear pixels count as black whatever colour they store. If half the pixels are opaque with
    // red 200 and the rest are clear, red comes to 100. A fringe, or corners of another size,
    // therefore shifts the result.
    auto average = [](const Pixels& p) {
        double r = 0, g = 0, b = 0;
        for (const auto& c : p.px) r += c.r * c.a, g += c.g * c.a, b += c.b * c.a;
        const double n = 255.0 * p.px.size();
        return std::array<double, 3>{r / n, g / n, b / n};
    };
    const auto expected = average(full);
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const Pixels icon =
            LoadRgba(std::filesystem::path(SLIDEFALL_ICON_DIR) / fmt::format("{}.png", size));
        ASSERT_EQ(icon.w, size);
        ASSERT_EQ(icon.h, size);
        // At 16 and 32 px a corner pixel averages enough of the 512 px one to catch the rounding.
        const int cornerAlpha = size < 48 ? 8 : 0;
        EXPECT_LE(icon.At(0, 0).a, cornerAlpha);
        EXPECT_LE(icon.At(size - 1, size - 1).a, cornerAlpha);
        EXPECT_EQ(icon.At(size / 2, size / 2).a, 255);
        // One pixel below the middle of the top edge the icon must already be opaque, so only the
        // corners may be cut away and no clear margin may surround it.
        EXPECT_EQ(icon.At(size / 2, 1).a, 255);
        const auto got = average(icon);
        // Scaling rounds each pixel, so the averages may differ by up to 2 on the scale of 0 to
        // 255.
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(got[ch], expected[ch], 2.0);
    }
    // The game window shows the desktop's 128 px icon, pixel for pixel.
    const Pixels window = LoadRgba(Resources::FullPath("Sprites/Icon/window_icon.png"));
    const Pixels desktop = LoadRgba(std::filesystem::path(SLIDEFALL_ICON_DIR) / "128.png");
    ASSERT_EQ(window.px.size(), desktop.px.size());
    for (std::size_t i = 0; i < window.px.size(); ++i) {
        const SDL_Color a = window.px[i], b = desktop.px[i];
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "pixel " << i;
    }
    std::ifstream svg(std::filesystem::path(SLIDEFALL_ICON_DIR) / "scalable.svg");
    // Only the first 200 bytes are read, so both the svg tag and its viewBox must stand near the
    // top of the file. In a shorter file the rest of the buffer stays zero, which does not disturb
    // the search.
    std::string head(200, '\0');
    svg.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_NE(head.find("<svg"), std::string::npos);
    EXPECT_NE(head.find("viewBox=\"0 0 512 512\""), std::string::npos);
}

}  // namespace
