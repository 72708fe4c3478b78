// Drawing hot paths on the software renderer (no GPU here): a full game-sized frame, building the
// draw list alone, and re-rasterising a changed score label.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/resources.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_executor.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/frame_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/register_types.h"

using namespace Engine;

namespace {

Sprite* LoadSprite(const std::string& path) {
    return dynamic_cast<Sprite*>(Resources::LoadKind("sprite", path));
}

// The play scene's load: an 8 x 10 board of tiles, 80 shapes, 40 live particles, 10 labels.
struct GameSizedScene {
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<World> world;
    std::vector<Text*> labels;
    ParticleSystem* particles = nullptr;

    GameSizedScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SlidefallTest::RegisterAllTypes();
        SdlPlatform::Options o;
        o.hidden = true;
        o.audio = false;
        o.targetFps = 0;
        o.renderer = SdlPlatform::RendererChoice::Software;
        platform = std::make_unique<SdlPlatform>(o);
        world = std::make_unique<World>(platform.get());
        SceneObject* cam = world->CreateObject("Camera");
        cam->transform().SetPosition({3.5f, 5.5f, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(8);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 8; ++x) {
                auto* tile = world->CreateObject("Tile")->AddComponent<SpriteRenderer>();
                tile->SetSprite(LoadSprite("Sprites/Tiles/tile_white"));
                tile->SetColor((x + y) % 2 ? Color(0.15f, 0.18f, 0.34f)
                                           : Color(0.13f, 0.15f, 0.29f));
                tile->transform().SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
            }
        for (int i = 0; i < 80; ++i) {
            auto* shape = world->CreateObject("Shape")->AddComponent<SpriteRenderer>();
            shape->SetSprite(LoadSprite(fmt::format("Sprites/Shapes/shape_s1_c{}", 1 + i % 6)));
            shape->SetSortingOrder(1);
            shape->transform().SetPosition(
                {static_cast<float>(i % 8), static_cast<float>(i / 8), 0});
        }
        particles = world->CreateObject("Burst")->AddComponent<ParticleSystem>();
        particles->SetTexture(LoadSprite("Sprites/Particles/particle_c1"));
        particles->SetCount(40);
        particles->SetSortingOrder(2);
        SceneObject* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 10; ++i) {
            SceneObject* o = world->CreateObject("Label", &canvas->transform());
            auto* rt = o->AddComponent<RectTransform>();
            rt->SetAnchoredPosition({0, 800.0f - i * 90});
            rt->SetSizeDelta({800, 80});
            auto* t = o->AddComponent<Text>();
            t->SetText(fmt::format("Label {} 12345", i));
            labels.push_back(t);
        }
    }
    // Keeps the burst alive (a frame of the benchmark is an instant of a break).
    void Refill() {
        if (particles->ParticleCount() < 40) {
            particles->Stop();
            particles->Play();
        }
    }
};

void BM_SoftwareFrame540x960_80Shapes80Tiles40Particles10Labels_budget_4ms(
    benchmark::State& state) {
    GameSizedScene s;
    for (auto _ : state) {
        s.Refill();
        s.platform->Invalidate();  // measure a frame that must be drawn
        s.platform->Render(*s.world);
    }
    state.counters["drawn"] = static_cast<double>(s.platform->FramesDrawn());
}
BENCHMARK(BM_SoftwareFrame540x960_80Shapes80Tiles40Particles10Labels_budget_4ms)
    ->Unit(benchmark::kMillisecond);

void BM_UnchangedFrameSkipped_budget_0_3ms(benchmark::State& state) {
    GameSizedScene s;
    s.particles->Stop();
    s.platform->Render(*s.world);
    for (auto _ : state) s.platform->Render(*s.world);
    state.counters["skipped"] = static_cast<double>(s.platform->FramesSkipped());
}
BENCHMARK(BM_UnchangedFrameSkipped_budget_0_3ms)->Unit(benchmark::kMicrosecond);

void BM_ChangedFiveDigitScoreLabel_budget_0_3ms(benchmark::State& state) {
    GameSizedScene s;
    for (std::size_t i = 1; i < s.labels.size(); ++i) s.labels[i]->Owner().SetActive(false);
    s.labels[0]->SetFontSize(80);
    int score = 10000;
    // The label's own area: rasterising, uploading and drawing it is what a score change adds to
    // a frame (this also pays for a throwaway software renderer per run, so it overstates).
    RenderTexture target(540, 60);
    for (auto _ : state) {
        s.labels[0]->SetText(fmt::format("{}", score++));
        DrawList list;
        Canvas::DrawAll(*s.world, s.platform->ScreenSize(), list);
        for (auto& q : list.quads)
            for (auto& p : q.pos) p.y -= 900 - 450;  // move the label into the small target
        ScreenCapture::RenderList(list, target);
        benchmark::DoNotOptimize(target.Pixels().data());
    }
}
BENCHMARK(BM_ChangedFiveDigitScoreLabel_budget_0_3ms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
