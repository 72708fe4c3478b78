// The real game on the real platform (SDL's software renderer on the offscreen driver): a still
// frame of the play scene (a returning player's, without the first-game hint) through the whole
// render path (change check, build or skip, present), and start-up to the first drawn frame (SDL,
// window, renderer, fonts, data, the first scene), and letting go of the pages start-up mapped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/register_all_types.h"
#include "engine/assets/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/mapped_pages.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/text_cache.h"
#include "engine/services/ads.h"
#include "engine/services/local_test_ads.h"
#include "game/first_game_hint.h"
#include "support/headless_app.h"
#include "support/register_types.h"

namespace {

Engine::SdlPlatform::Options Window() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::SdlPlatform::Options o;
    o.hidden = true;
    o.audio = false;
    o.targetFps = 0;              // measure the work, not the pacing
    o.fixedFrameTime = 1.0 / 60;  // game time as at 60 frames a second, however fast they run
    o.renderer = Engine::SdlPlatform::RendererChoice::Software;
    return o;
}

// The game as main() starts it, with private preferences.
struct Game {
    std::filesystem::path prefs = SlidefallTest::MakeTempFolder("slidefall-bench-frame");
    std::unique_ptr<Engine::SdlPlatform> platform;
    std::unique_ptr<Engine::GameRunner> runner;

    // A returning player has seen the first-game hint, whose hand would otherwise animate on
    // the play screen for as long as nobody moves.
    explicit Game(const std::string& scene, bool returningPlayer = false) {
        SlidefallTest::RegisterAllTypes();
        Engine::Application::SetPersistentDataPath(prefs);
        if (returningPlayer) {
            Engine::PrefsStore store(prefs / Engine::Prefs::FileName);
            store.SetInt(FirstGameHint::PrefKey, 1);
            store.Flush();
        }
        Engine::Ads::Install(std::make_unique<Engine::LocalTestAds>());
        platform = std::make_unique<Engine::SdlPlatform>(Window());
        platform->SetVerifySkips(false);  // as in a release build
        Engine::GameRunner::Options run;
        run.scene = scene;
        run.beforeFirstScene = [] { Slidefall::CreateStartupObjects(); };
        runner = std::make_unique<Engine::GameRunner>(*platform, run);
        runner->Start();
    }
    ~Game() {
        runner.reset();
        Engine::Prefs::Uninstall();
        platform.reset();
        std::error_code ec;
        std::filesystem::remove_all(prefs, ec);
    }
};

void BM_MainSceneStillFrame_FullRenderPath_budget_20us(benchmark::State& state) {
    Game game("Main", true);
    // The opening turn, the banner and the play screen's entrance have settled by then.
    for (int i = 0; i < 600; ++i) game.runner->Frame();
    const long drawn = game.platform->FramesDrawn();
    for (auto _ : state) game.runner->Frame();
    state.counters["drawn"] = static_cast<double>(game.platform->FramesDrawn() - drawn);
}
BENCHMARK(BM_MainSceneStillFrame_FullRenderPath_budget_20us)->Unit(benchmark::kMicrosecond);

// The game lets go of its mapped file pages a few seconds after each scene load: the frame in
// which it does, with the frame after it that faults back what it draws with.
void BM_MappedPagesLetGo_WithTheNextFrame_budget_8ms(benchmark::State& state) {
    Game game("Main", true);
    for (int i = 0; i < 600; ++i) game.runner->Frame();
    for (auto _ : state) {
        Engine::ReleaseMappedFilePages();
        game.runner->Frame();
    }
}
BENCHMARK(BM_MappedPagesLetGo_WithTheNextFrame_budget_8ms)->Unit(benchmark::kMillisecond);

void BM_FirstDrawnFrame_FromSdlStartToSplash_budget_15ms(benchmark::State& state) {
    for (auto _ : state) {
        // Nothing kept from the previous run: every file is read, decoded and parsed again.
        Engine::Resources::Clear();
        Engine::TextCache::Clear();
        Game game("");
        game.runner->Frame();
        if (game.platform->FramesDrawn() != 1) state.SkipWithError("the first frame was not drawn");
    }
}
BENCHMARK(BM_FirstDrawnFrame_FromSdlStartToSplash_budget_15ms)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
