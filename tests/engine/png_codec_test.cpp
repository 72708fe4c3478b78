// PNG in and out: pixels survive a round trip exactly (alpha untouched, rows in order), and a
// file that is not a whole PNG is refused with a reason instead of giving garbage.
#include "engine/render/png_codec.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/assets/resource_files.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "support/headless_app.h"

namespace {

// Encodes small images in memory, writes them whole or damaged to a temporary folder and reads
// them back through the codec or through a sprite. The codec tests look at the pixels and at the
// error text that goes with a null surface. The sprite test follows the later path, where loading
// needs just the header and the pixels are decoded on first use, with failures going to the log.
TEST(PngCodec, PixelsSurviveARoundTrip) {
    const int w = 3, h = 2;
    // Partly transparent pixels would expose premultiplied alpha: 46 at alpha 128 would come back
    // as about 23.
    const std::vector<std::uint8_t> rgba = {255, 90, 95, 255, 0, 0, 0, 0,   46,  167, 255, 128,  //
                                            10,  20, 30, 40,  1, 2, 3, 254, 255, 255, 255, 255};
    std::string error;
    const std::vector<std::uint8_t> png = Engine::PngCodec::Encode(w, h, rgba.data(), error);
    ASSERT_FALSE(png.empty()) << error;
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-png");
    const auto file = (dir / "round.png").string();
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    SDL_Surface* s = Engine::PngCodec::Load(file, error);
    ASSERT_NE(s, nullptr) << error;
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    // Compared row by row because the surface's pitch may be larger than the 12 bytes that three
    // pixels take.
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(std::memcmp(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                              rgba.data() + y * w * 4, w * 4),
                  0)
            << "row " << y;
    // The surface returned by Load belongs to the caller.
    SDL_FreeSurface(s);
    std::filesystem::remove_all(dir);
}

TEST(PngCodec, BrokenOrMissingFilesAreRefusedWithAReason) {
    std::string error;
    const std::vector<std::uint8_t> white(16 * 16 * 4, 255);
    const std::vector<std::uint8_t> png = Engine::PngCodec::Encode(16, 16, white.data(), error);
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-png");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"not a PNG", "GIF89a this is something else"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const auto file = (dir / "bad.png").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        // Cleared for each case, or the reason left by the one before would satisfy the check
        // below.
        error.clear();
        EXPECT_EQ(Engine::PngCodec::Load(file, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    error.clear();
    EXPECT_EQ(Engine::PngCodec::Load((dir / "missing.png").string(), error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

// A sprite is decoded while it loads, so drawing it never waits on the decoder; a file whose
// pixels are cut off is refused then, naming the file, instead of failing at its first draw.
TEST(PngCodec, ASpriteIsDecodedAtLoadsOnlyAndABrokenBodyIsRefusedThen) {
    std::string error;
    const std::vector<std::uint8_t> rgba(64 * 32 * 4, 200);
    const std::vector<std::uint8_t> png = Engine::PngCodec::Encode(64, 32, rgba.data(), error);
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-png");
    auto write = [&](const char* name, std::size_t bytes) {
        const auto file = dir / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(bytes));
        return file;
    };

    auto whole = Engine::Sprite::LoadFile(write("whole.png", png.size()), "Sprites/whole");
    auto& good = dynamic_cast<Engine::Sprite&>(*whole).GetTexture();
    EXPECT_EQ(good.Width(), 64);
    EXPECT_EQ(good.Height(), 32);
    EXPECT_TRUE(good.HoldsPixels()) << "not decoded at load";
    ASSERT_NE(good.Surface(), nullptr);
    EXPECT_EQ(static_cast<const std::uint8_t*>(good.Surface()->pixels)[0], 200);

    // Copied for the renderer, the sprite holds neither its pixels nor its file's bytes; nothing
    // reads the file between loads (a frame would wait on it), the next load reads it again as
    // it begins, and a file gone by then is logged while the copy still draws the sprite.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    const auto renderer = Engine::RendererHandle::Register(SDL_CreateSoftwareRenderer(target));
    const bool wasLoading = Engine::ResourceFiles::Loading();
    auto settle = [&] {
        Engine::Texture::SetMakingCopies(true);
        ASSERT_NE(good.ForSize(renderer, 32, 16, 0xFFFFFF), nullptr);
        Engine::Texture::SetMakingCopies(false);
        Engine::ResourceFiles::EndLoad();
        Engine::Texture::LetPixelsGoWhereCopied(renderer);
        ASSERT_FALSE(good.HoldsPixels());
    };
    settle();
    const std::uint64_t opens = Engine::ResourceFiles::Opens();
    EXPECT_NE(good.For(renderer), nullptr);
    EXPECT_NE(good.ForSize(renderer, 50, 20, 0xFFFFFF), nullptr);
    EXPECT_EQ(good.ForSize(renderer, 64, 32, 0xFF8000), nullptr) << "a tint made at its own size";
    EXPECT_EQ(good.Surface(), nullptr);
    EXPECT_EQ(Engine::ResourceFiles::Opens(), opens) << "the file was read between loads";
    Engine::ResourceFiles::BeginLoad();
    EXPECT_EQ(Engine::ResourceFiles::Opens(), opens + 1);
    ASSERT_TRUE(good.HoldsPixels());
    EXPECT_EQ(static_cast<const std::uint8_t*>(good.Surface()->pixels)[0], 200);
    settle();
    std::filesystem::remove(dir / "whole.png");
    {
        auto logs = std::make_shared<Engine::CapturingSink>();
        Engine::ScopedLogSink scope(logs);
        Engine::ResourceFiles::BeginLoad();
        EXPECT_FALSE(good.HoldsPixels());
        EXPECT_EQ(logs->Messages(Engine::LogLevel::Error).size(), 1u);
    }
    EXPECT_NE(good.For(renderer), nullptr);
    if (!wasLoading) Engine::ResourceFiles::EndLoad();
    Engine::RendererHandle::Retire(renderer);
    SDL_DestroyRenderer(renderer.renderer);
    SDL_FreeSurface(target);

    try {
        Engine::Sprite::LoadFile(write("cut.png", png.size() - 20), "Sprites/cut");
        ADD_FAILURE() << "a cut-off image loaded";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Sprites/cut.png"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
