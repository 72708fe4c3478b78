// The software renderer draws sprites from copies prepared at the size and tint they rest at, made
// while a scene loads and comes to rest. Afterwards a new size (an animation passing through it, a
// glow stretched to a new length) is drawn from the nearest copy: no frame stops to make one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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
        Texture::SetMakingCopies(false);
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
    static constexpr std::uint32_t kTint = 0xFFB040;
    SDL_Surface* target = nullptr;
    RendererHandle renderer;
};

TEST_F(TextureCopies, AfterTheLoadANewSizeIsDrawnFromTheNearestCopy) {
    Texture sprite(Gradient());
    Texture::SetMakingCopies(true);
    SDL_Texture* resting = sprite.ForSize(renderer, 40, 30, kTint);
    SDL_Texture* small = sprite.ForSize(renderer, 20, 12, kTint);
    ASSERT_NE(resting, nullptr);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(resting, small);
    Texture::SetMakingCopies(false);

    // A glow stretched to a new length each frame, and sizes near each copy.
    for (int h = 31; h < 200; h += 7)
        EXPECT_EQ(sprite.ForSize(renderer, 40, h, kTint), resting) << h;
    EXPECT_EQ(sprite.ForSize(renderer, 22, 13, kTint), small);
    EXPECT_EQ(sprite.Copies(), 2u) << "a copy was made in the middle of play";
    EXPECT_EQ(sprite.ForSize(renderer, 40, 30, kTint), resting);

    // No copy in a tint: drawn from the full-size texture (the caller's For).
    EXPECT_EQ(sprite.ForSize(renderer, 40, 30, 0x00FF00), nullptr);
    // At its own size a copy only tints, and is made when first asked for.
    SDL_Texture* own = sprite.ForSize(renderer, 64, 48, 0x00FF00);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(sprite.Copies(), 3u);
}

TEST_F(TextureCopies, TheSizesDrawnAtRestStayAndTheirKinGetThem) {
    Texture shape(Gradient()), otherColour(Gradient());
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 128, 48, 32, SDL_PIXELFORMAT_RGBA32);
    Texture otherSize(wide), otherKind(Gradient());
    shape.SetKin("Sprites/Shapes");
    otherColour.SetKin("Sprites/Shapes");
    otherSize.SetKin("Sprites/Shapes");
    otherKind.SetKin("Sprites/UI");
    Texture::SetMakingCopies(true);
    // The scene's entrance passes through sizes; at rest it draws the shape at one.
    for (int w = 10; w <= 40; w += 10)
        ASSERT_NE(shape.ForSize(renderer, w, w * 3 / 4, 0xFFFFFF), nullptr);
    ASSERT_EQ(shape.Copies(), 4u);
    Texture::BeginDrawPass();
    SDL_Texture* resting = shape.ForSize(renderer, 40, 30, 0xFFFFFF);
    EXPECT_EQ(Texture::KeepOnlyDrawnSizes(renderer), 3);
    EXPECT_EQ(shape.Copies(), 1u);
    EXPECT_EQ(shape.ForSize(renderer, 40, 30, 0xFFFFFF), resting);
    Texture::SetMakingCopies(false);

    // A sprite of the same pixel size not on screen yet (another colour) is drawn at that size.
    EXPECT_GE(Texture::PrepareLikeSized(renderer), 1);
    EXPECT_EQ(otherColour.Copies(), 1u);
    SDL_Texture* kin = otherColour.ForSize(renderer, 40, 30, 0xFFFFFF);
    ASSERT_NE(kin, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(kin, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(Drawn(kin), Drawn(resting)) << "the same pixels give the same copy";
    EXPECT_EQ(otherSize.Copies(), 0u) << "a sprite of another size got its kin's sizes";
    EXPECT_EQ(otherKind.Copies(), 0u) << "a sprite of another kind got the shapes' sizes";

    // Icons drawn at several sizes are pictures of their own: an icon not on screen does not get
    // every size its kin rest at.
    Texture icon(Gradient()), otherIcon(Gradient());
    icon.SetKin("Sprites/Icons");
    otherIcon.SetKin("Sprites/Icons");
    Texture::SetMakingCopies(true);
    ASSERT_NE(icon.ForSize(renderer, 32, 24, 0xFFFFFF), nullptr);
    ASSERT_NE(icon.ForSize(renderer, 16, 12, 0xFFFFFF), nullptr);
    Texture::SetMakingCopies(false);
    Texture::PrepareLikeSized(renderer);
    EXPECT_EQ(otherIcon.Copies(), 0u);
}

// Once a settled scene's copies are made, a sprite's decoded pixels go: its white copy draws
// it wherever the full-size texture would (a sliced panel, a turned particle), with no decode in
// a frame; the next load makes them again (a sprite reads its file again), once.
TEST_F(TextureCopies, PixelsGoOnceCopiedAndComeBackForTheNextLoad) {
    int decodes = 0;
    Texture sprite(Gradient(), [&] {
        ++decodes;
        return Gradient();
    });
    Texture undrawn(Gradient(), [] { return Gradient(); });
    Texture tinted(Gradient(), [] { return Gradient(); });
    Texture::SetMakingCopies(true);
    SDL_Texture* copy = sprite.ForSize(renderer, 40, 30, 0xFFFFFF);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(tinted.ForSize(renderer, 40, 30, kTint), nullptr);
    Texture::SetMakingCopies(false);
    EXPECT_EQ(Texture::LetPixelsGoWhereCopied(renderer), 64u * 48 * 4);
    EXPECT_FALSE(sprite.HoldsPixels());
    EXPECT_TRUE(undrawn.HoldsPixels()) << "its first draw would need a decode";
    EXPECT_TRUE(tinted.HoldsPixels()) << "no copy can stand in for it untinted";

    EXPECT_EQ(sprite.For(renderer), copy);
    EXPECT_EQ(sprite.ForSize(renderer, 50, 37, 0xFFFFFF), copy);
    EXPECT_EQ(decodes, 0);
    Texture::SetMakingCopies(true);
    ASSERT_NE(sprite.ForSize(renderer, 50, 37, 0xFFFFFF), copy);
    ASSERT_NE(sprite.ForSize(renderer, 20, 15, 0xFFFFFF), nullptr);
    EXPECT_EQ(decodes, 1);
}

// A sprite not drawn by the time the scene rests (an overlay, a card's picture) gets one white
// copy at the scale its kin rest at, or the scene's middle scale, and its pixels go too; it is
// drawn from that copy whatever size it shows at, and no copy is made for it between loads.
TEST_F(TextureCopies, SpritesNotDrawnAtRestGetAStandInAndLetTheirPixelsGo) {
    auto remake = [] { return Gradient(); };
    Texture drawn(Gradient(), remake), kin(Gradient(), remake), loner(Gradient(), remake);
    auto wide = [] {
        return SDL_CreateRGBSurfaceWithFormat(0, 128, 48, 32, SDL_PIXELFORMAT_RGBA32);
    };
    Texture wideKin(wide(), wide);
    // Drawn so far only at full size: cut as it rose into view, and a panel drawn in slices.
    Texture risen(Gradient(), remake), panel(Gradient(), remake);
    panel.DrawnInSlices();
    // Particles are drawn turned, through their full-size upload: another colour is drawn so too.
    Texture particle(Gradient(), remake), otherParticle(Gradient(), remake);
    for (Texture* t : {&drawn, &kin, &loner, &wideKin, &risen, &panel, &particle, &otherParticle})
        t->MakeAgainOnlyAtLoads();
    for (Texture* t : {&drawn, &kin, &wideKin, &risen, &panel}) t->SetKin("Sprites/Shapes");
    loner.SetKin("Sprites/Effects");
    particle.SetKin("Sprites/Particles");
    otherParticle.SetKin("Sprites/Particles");
    Texture::SetMakingCopies(true);
    SDL_Texture* resting = drawn.ForSize(renderer, 32, 24, 0xFFFFFF);
    ASSERT_NE(resting, nullptr);
    ASSERT_NE(risen.For(renderer), nullptr);
    ASSERT_NE(panel.For(renderer), nullptr);
    ASSERT_NE(particle.For(renderer), nullptr);
    Texture::SetMakingCopies(false);

    EXPECT_EQ(Texture::PrepareStandIns(renderer), 5);
    EXPECT_EQ(drawn.Copies(), 1u) << "a drawn sprite needs no stand-in";
    EXPECT_EQ(risen.Copies(), 1u) << "its full-size upload stayed beside its stand-in";
    EXPECT_EQ(panel.Copies(), 1u);
    Texture::LetPixelsGoWhereCopied(renderer);
    auto size = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    for (Texture* t : {&drawn, &kin, &loner, &wideKin, &risen, &panel, &particle, &otherParticle}) {
        EXPECT_FALSE(t->HoldsPixels());
        ASSERT_NE(t->For(renderer), nullptr);
    }
    EXPECT_EQ(size(kin.For(renderer)), (std::pair{32, 24}));
    EXPECT_EQ(size(risen.For(renderer)), (std::pair{32, 24}));
    EXPECT_EQ(size(panel.For(renderer)), (std::pair{64, 48})) << "a slice would cut its border";
    EXPECT_EQ(size(otherParticle.For(renderer)), (std::pair{64, 48}));
    EXPECT_EQ(particle.Copies(), 1u);
    EXPECT_EQ(size(wideKin.For(renderer)), (std::pair{64, 24})) << "its kin's scale";
    EXPECT_EQ(size(loner.For(renderer)), (std::pair{32, 24})) << "the scene's middle scale";
    EXPECT_EQ(Drawn(kin.For(renderer)), Drawn(resting));

    // Shown later at a size of its own, tinted or not: drawn from the stand-in, none made.
    SDL_Texture* standIn = wideKin.For(renderer);
    EXPECT_EQ(wideKin.ForSize(renderer, 90, 30, 0xFFFFFF), standIn);
    EXPECT_EQ(wideKin.ForSize(renderer, 128, 48, kTint), nullptr) << "the caller's For tints it";
    EXPECT_EQ(wideKin.Copies(), 1u);
    EXPECT_EQ(wideKin.Surface(), nullptr) << "its pixels come back only at a load";
    EXPECT_EQ(Texture::TakeBackPixels(), 8);
    EXPECT_TRUE(wideKin.HoldsPixels());
}

TEST_F(TextureCopies, ASpriteAtFractionalPlacesKeepsOneSizeAndOneCopy) {
    // A shape 61.9 px wide moved along cells 62.5 px apart and by fractions of a pixel down:
    // its rounded edges are 61 or 62 px apart, 46 or 47 down.
    Texture shape(Gradient());
    Texture::SetMakingCopies(true);
    Engine::DrawList list;
    for (int frame = 0; frame < 60; ++frame) {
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

// A raster in ARGB (the font library's) is taken in as RGBA32 by a swap of its own: every pixel
// must come out as SDL's general conversion makes it, whatever its channels and alpha.
TEST(TextureFormats, AnArgbSurfaceTakenInReadsAsSdlConvertsIt) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 37, 11, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(argb, nullptr);
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t a = x % 3 == 0 ? 0 : (x * 7 + y) & 255;
            const std::uint32_t p = a << 24 | std::uint32_t(x * 6) << 16 |
                                    std::uint32_t(y * 23) << 8 | std::uint32_t(255 - x * 5);
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) +
                                             y * argb->pitch)[x] = p;
        }
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(expected, nullptr);
    Texture taken(argb);
    SDL_Surface* got = taken.Surface();
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->format->format, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(got->w, expected->w);
    for (int y = 0; y < got->h; ++y)
        for (int x = 0; x < got->w; ++x) {
            const auto* g = static_cast<const std::uint8_t*>(got->pixels) + y * got->pitch + x * 4;
            const auto* e =
                static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch + x * 4;
            ASSERT_TRUE(std::equal(g, g + 4, e)) << "pixel " << x << "," << y;
        }
    SDL_FreeSurface(expected);
}

}  // namespace
