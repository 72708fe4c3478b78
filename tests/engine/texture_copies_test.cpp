// The software renderer draws sprites from copies prepared at the size and tint they rest at. A
// copy not drawn for a while is let go; drawn again, it must come back at once and the same, not
// as another size stretched in between.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/draw_executor.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace {

using Engine::RendererHandle;
using Engine::Texture;

SDL_Surface* Gradient() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = 120;
            p[3] = static_cast<std::uint8_t>(x < 4 ? 128 : 255);
        }
    return s;
}

class TextureCopies : public testing::Test {
  protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = RendererHandle::Register(SDL_CreateSoftwareRenderer(target));
        ASSERT_TRUE(renderer.software);
    }
    void TearDown() override {
        RendererHandle::Retire(renderer);
        SDL_DestroyRenderer(renderer.renderer);
        SDL_FreeSurface(target);
    }
    // The pixels `copy` draws over a grey ground at its own size.
    std::vector<std::uint32_t> Drawn(SDL_Texture* copy) {
        int w = 0, h = 0;
        SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
        SDL_SetRenderDrawColor(renderer.renderer, 90, 90, 90, 255);
        SDL_RenderClear(renderer.renderer);
        const SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(renderer.renderer, copy, nullptr, &at);
        SDL_RenderFlush(renderer.renderer);
        const auto* px = static_cast<const std::uint32_t*>(target->pixels);
        return {px, px + target->w * target->h};
    }
    // A frame of the screen's renderer: the sprite is drawn at (w, h) only when asked.
    void Frame() { Texture::ReleaseIdlePixels(30, kIdle); }

    static constexpr int kIdle = 5;
    static constexpr std::uint32_t kTint = 0xFFB040;
    SDL_Surface* target = nullptr;
    RendererHandle renderer;
};

TEST_F(TextureCopies, ACopyLetGoIsMadeAgainAtOnceAndTheSame) {
    int decodes = 0;
    Texture sprite(64, 48, [&] {
        ++decodes;
        return Gradient();
    });
    SDL_Texture* resting = sprite.ForSize(renderer, 40, 30, kTint);
    ASSERT_NE(resting, nullptr);
    const std::vector<std::uint32_t> first = Drawn(resting);
    // A second size that stays, asked for over enough frames to get its own copy.
    SDL_Texture* small = nullptr;
    for (int i = 0; i < 10; ++i, Frame()) {
        small = sprite.ForSize(renderer, 20, 12, kTint);
        sprite.ForSize(renderer, 40, 30, kTint);
    }
    ASSERT_EQ(sprite.Copies(), 2u);

    // Only the small one is drawn for a while: the resting size goes, the one in use stays, and
    // the decoded pixels go too once no copy was made for half a second.
    for (int i = 0; i < 32; ++i, Frame())
        EXPECT_EQ(sprite.ForSize(renderer, 20, 12, kTint), small) << "frame " << i;
    EXPECT_EQ(sprite.Copies(), 1u);
    EXPECT_FALSE(sprite.HoldsPixels());

    const int decodedBefore = decodes;
    SDL_Texture* again = sprite.ForSize(renderer, 40, 30, kTint);
    ASSERT_NE(again, small) << "the small copy stretched in place of a resting size";
    int w = 0, h = 0;
    SDL_QueryTexture(again, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(Drawn(again), first);
    EXPECT_EQ(decodes, decodedBefore + 1) << "the pixels are read again for the new copy";
    EXPECT_EQ(sprite.Copies(), 2u);
}

TEST_F(TextureCopies, ALargeStretchedCopyGoesSoonAndComesBackTheSame) {
    // A glow stretched far past its own size: 200 x 200 pixels, 160 KB.
    Texture glow(64, 48, [] { return Gradient(); });
    constexpr int kSide = 200, kLongIdle = 300;
    SDL_Texture* large = glow.ForSize(renderer, kSide, kSide, 0xFFFFFF);
    ASSERT_NE(large, nullptr);
    const std::vector<std::uint32_t> first = Drawn(large);
    ASSERT_NE(glow.ForSize(renderer, 40, 30, kTint), nullptr);
    for (int i = 0; i < 14; ++i) Texture::ReleaseIdlePixels(30, kLongIdle);
    EXPECT_EQ(glow.Copies(), 2u) << "the large copy went before a quarter second not drawn";
    Texture::ReleaseIdlePixels(30, kLongIdle);
    EXPECT_EQ(glow.Copies(), 1u) << "the large copy stayed past a quarter second not drawn";
    for (int i = 0; i < kLongIdle - 20; ++i) Texture::ReleaseIdlePixels(30, kLongIdle);
    EXPECT_EQ(glow.Copies(), 1u) << "the small copy went before the caller's limit";

    SDL_Texture* again = glow.ForSize(renderer, kSide, kSide, 0xFFFFFF);
    ASSERT_NE(again, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(again, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, kSide) << "made again at its size at once, not stretched from the small copy";
    EXPECT_EQ(h, kSide);
    EXPECT_EQ(Drawn(again), first);
}

TEST_F(TextureCopies, ASpriteAtFractionalPlacesKeepsOneSizeAndOneCopy) {
    // A shape 61.9 px wide moved along cells 62.5 px apart and by fractions of a pixel down:
    // its rounded edges are 61 or 62 px apart, 46 or 47 down.
    Texture shape(64, 48, [] { return Gradient(); });
    Engine::DrawList list;
    for (int frame = 0; frame < 60; ++frame, Frame()) {
        list.Clear();
        const float x = 3.f + 62.5f * (frame % 3), y = 10.f + 0.35f * static_cast<float>(frame % 4);
        list.AddRect(&shape, x, y, 61.9f, 46.6f, Engine::Color::White());
        Engine::DrawExecutor::Execute(list, renderer);
    }
    EXPECT_EQ(shape.Copies(), 1u);
    SDL_Texture* copy = shape.ForSize(renderer, 62, 47, 0xFFFFFF);
    EXPECT_EQ(shape.Copies(), 1u) << "the copy drawn is the one at the rounded size";
    ASSERT_NE(copy, nullptr);
}

TEST_F(TextureCopies, NothingGoesWithoutAnIdleLimit) {
    Texture sprite(64, 48, [] { return Gradient(); });
    ASSERT_NE(sprite.ForSize(renderer, 40, 30, kTint), nullptr);
    ASSERT_NE(sprite.For(renderer), nullptr);
    for (int i = 0; i < 50; ++i) Texture::ReleaseIdlePixels(30);
    EXPECT_EQ(sprite.Copies(), 2u);
    for (int i = 0; i < kIdle + 1; ++i) Frame();
    EXPECT_EQ(sprite.Copies(), 0u) << "the full-size upload goes like a prepared copy";
}

}  // namespace
