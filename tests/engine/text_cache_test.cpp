// Rasterised strings stay cached while they are drawn and go soon after: a score that counts up
// must not keep every value it showed.
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace {

TEST(TextCache, KeepsWhatIsDrawnAndDropsStringsThatWent) {
    Engine::TextCache::Clear();
    Engine::Texture* label = Engine::TextCache::Get(nullptr, 40, "BEST");
    ASSERT_NE(label, nullptr) << "no default font";
    for (int score = 0; score < 400; ++score) {
        Engine::TextCache::BeginFrame();
        EXPECT_EQ(Engine::TextCache::Get(nullptr, 40, "BEST"), label) << "frame " << score;
        ASSERT_NE(Engine::TextCache::Get(nullptr, 80, fmt::format("{}", score / 4)), nullptr);
    }
    // The label, the score shown now and the few of the last second.
    EXPECT_LE(Engine::TextCache::Size(), 2u + 60 / 4 + 30 / 4 + 1);
    Engine::TextCache::Clear();
}

// A label that scales in is rasterised at a new size every frame: what the last frame drew stays
// valid through the next build, the frames before it do not pile up.
TEST(TextCache, ALabelScalingInKeepsOnlyTheLatestSizes) {
    Engine::TextCache::Clear();
    Engine::Texture* previous = nullptr;
    for (int px = 20; px < 140; ++px) {
        Engine::TextCache::BeginFrame();
        if (previous) {
            EXPECT_EQ(Engine::TextCache::Get(nullptr, px - 1, "GAME OVER"), previous)
                << "the last frame's texture went at " << px;
        }
        previous = Engine::TextCache::Get(nullptr, px, "GAME OVER");
        ASSERT_NE(previous, nullptr);
    }
    // A few small spare ones at most, not a hundred sizes of the title.
    EXPECT_LE(Engine::TextCache::Size(), 4u);
    Engine::TextCache::Clear();
}

std::vector<std::uint8_t> Pixels(SDL_Surface* s) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    return out;
}

// The raster is let go once uploaded and drawn again when a copy needs it: with the shared face
// set to another size, style and alignment in between, it must come back pixel for pixel.
TEST(TextCache, ARasterReadAgainIsTheSameAsTheFirst) {
    Engine::TextCache::Clear();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    const Engine::RendererHandle renderer =
        Engine::RendererHandle::Register(SDL_CreateSoftwareRenderer(target));
    using Align = Engine::TextCache::LineAlign;
    Engine::Texture* wrapped = Engine::TextCache::Get(nullptr, 30, "Slide a block\nto fill a row",
                                                      0, Align::Right, Engine::TextStyle::Bold);
    ASSERT_NE(wrapped, nullptr);
    ASSERT_TRUE(wrapped->HoldsPixels());
    const std::vector<std::uint8_t> first = Pixels(wrapped->Surface());
    ASSERT_NE(Engine::TextCache::Get(nullptr, 72, "Other text, other size", 200, Align::Left),
              nullptr);
    ASSERT_NE(wrapped->For(renderer), nullptr);
    EXPECT_FALSE(wrapped->HoldsPixels());
    SDL_Surface* again = wrapped->Surface();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Pixels(again), first);
    Engine::TextCache::Clear();
    Engine::RendererHandle::Retire(renderer);
    SDL_DestroyRenderer(renderer.renderer);
    SDL_FreeSurface(target);
}

// A score counting up makes a new string every few frames: its raster goes as soon as the
// renderer has its copy, not half a second later, and a copy in another tint draws it again.
TEST(TextCache, ARasterGoesOnceCopiedAndComesBackForAnotherTint) {
    Engine::TextCache::Clear();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    const Engine::RendererHandle renderer =
        Engine::RendererHandle::Register(SDL_CreateSoftwareRenderer(target));
    Engine::Texture* score = Engine::TextCache::Get(nullptr, 60, "1234", 200);
    ASSERT_NE(score, nullptr);
    const std::vector<std::uint8_t> first = Pixels(score->Surface());
    EXPECT_NE(score->ForSize(renderer, score->Width(), score->Height(), 0xFFFFFF), nullptr);
    EXPECT_FALSE(score->HoldsPixels());
    EXPECT_NE(score->ForSize(renderer, score->Width(), score->Height(), 0xFFD040), nullptr);
    EXPECT_EQ(score->Copies(), 2u) << "the first copy of a tint is made at once";
    EXPECT_FALSE(score->HoldsPixels());
    SDL_Surface* again = score->Surface();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Pixels(again), first);
    Engine::TextCache::Clear();
    Engine::RendererHandle::Retire(renderer);
    SDL_DestroyRenderer(renderer.renderer);
    SDL_FreeSurface(target);
}

// Strings of a font that is destroyed go with it: another font opened at the same address must
// not be handed the old rasters, nor may they be drawn again from a face that is gone.
TEST(TextCache, AFontDestroyedTakesItsStringsAlong) {
    Engine::TextCache::Clear();
    const auto file = Engine::Resources::Root() / "Fonts/DejaVuSans.ttf";
    auto font = Engine::Font::LoadFile(file, "Fonts/DejaVuSans");
    auto* f = dynamic_cast<Engine::Font*>(font.get());
    ASSERT_NE(f, nullptr);
    ASSERT_NE(Engine::TextCache::Get(f, 24, "12"), nullptr);
    ASSERT_EQ(Engine::TextCache::Size(), 1u);
    font.reset();
    EXPECT_EQ(Engine::TextCache::Size(), 0u);
}

// A small font is read whole and its face opened from memory: it must draw what the same file
// read a glyph at a time draws, at every size and style asked for, and outlive nothing it needs.
TEST(TextCache, AFontHeldWholeDrawsAsOneReadFromItsFile) {
    Engine::TextCache::Clear();
    const auto file = Engine::Resources::Root() / "Fonts/DejaVuSans.ttf";
    const std::size_t limit = Engine::Font::HoldWholeUpTo(0);
    auto fromFile = Engine::Font::LoadFile(file, "Fonts/DejaVuSans");
    Engine::Font::HoldWholeUpTo(std::size_t{1} << 30);
    auto held = Engine::Font::LoadFile(file, "Fonts/DejaVuSans");
    Engine::Font::HoldWholeUpTo(limit);
    auto* a = dynamic_cast<Engine::Font*>(fromFile.get());
    auto* b = dynamic_cast<Engine::Font*>(held.get());
    ASSERT_TRUE(a && b);
    struct Case {
        int px;
        const char* text;
        Engine::TextStyle style;
    };
    for (const Case& c : {Case{140, "Slidefall", Engine::TextStyle::Bold},
                          Case{18, "slide \u00b7 drop \u00b7 clear", Engine::TextStyle::Normal},
                          Case{60, "Wq 0123", Engine::TextStyle::Italic}}) {
        Engine::Texture* x =
            Engine::TextCache::Get(a, c.px, c.text, 0, Engine::TextCache::LineAlign::Left, c.style);
        Engine::Texture* y =
            Engine::TextCache::Get(b, c.px, c.text, 0, Engine::TextCache::LineAlign::Left, c.style);
        ASSERT_TRUE(x && y) << c.text;
        ASSERT_EQ(x->Width(), y->Width()) << c.text;
        EXPECT_EQ(Pixels(x->Surface()), Pixels(y->Surface())) << c.text;
    }
    Engine::TextCache::Clear();
}

}  // namespace
