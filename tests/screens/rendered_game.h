// The real game in an offscreen window (SDL's offscreen driver, the software renderer), started as
// the program starts it, for the tests that read back what the player would see.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/services/ads.h"
#include "game/board_game_controller.h"
#include "screens/game_ui_manager.h"
#include "startup/initialize_on_load_objects.h"
#include "support/headless_app.h"
#include "support/scripted_ads.h"

namespace ScreensTest {

// The real game in an offscreen window of `size`, started as the program starts it; with
// `window`, the game of `size` letterboxed into a window of that shape; with `releasePagesAfter`
// it lets go of its mapped pages that long after the scene loads, as the game does.
class RenderedGame {
  public:
    explicit RenderedGame(Engine::Vector2Int size, bool rewardedLoaded = false,
                          Engine::Vector2Int window = {0, 0}, double releasePagesAfter = 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto fake = std::make_unique<SlidefallTest::ScriptedAds>();
        fake->rewardedLoaded = rewardedLoaded;
        fake->interstitialLoaded = false;
        ads = fake.get();
        Engine::Ads::Install(std::move(fake));
        data_ = SlidefallTest::MakeTempFolder("slidefall-screens-render");
        Engine::Application::SetPersistentDataPath(data_);
        Engine::Random::InitState(1);
        Engine::SdlPlatform::Options o;
        o.logicalSize = size;
        o.windowSize = window;
        o.hidden = true;
        o.audio = false;
        o.renderer = Engine::SdlPlatform::RendererChoice::Software;
        o.targetFps = 0;
        o.fixedFrameTime = 1.0 / 60;
        platform_ = std::make_unique<Engine::SdlPlatform>(o);
        if (!platform_->Ok()) return;
        Engine::GameRunner::Options run;
        run.scene = "Main";
        run.releaseLoadPagesAfter = releasePagesAfter;
        run.beforeFirstScene = [] {
            Vantrel::Essentials::Infos::InitializeOnLoadObjects::Create();
        };
        runner_ = std::make_unique<Engine::GameRunner>(*platform_, run);
        started_ = runner_->Start();
    }
    ~RenderedGame() {
        runner_.reset();
        platform_.reset();
        Engine::Prefs::Uninstall();
        Engine::Ads::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    bool Ok() const { return started_; }
    int PageReleases() const { return runner_->PageReleases(); }
    std::string Error() const { return platform_ ? platform_->Error() : "no platform"; }
    Engine::World& World() { return runner_->GetWorld(); }
    Engine::SdlPlatform& Platform() { return *platform_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runner_->Frame();
    }
    Engine::RenderTexture Capture() { return platform_->Capture(World()); }
    // Turns the main camera away from the board, so only the screens are seen: the shapes' own
    // rims would read as lines through a card fading in over them. False without a camera.
    bool LookAwayFromTheBoard() {
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera) return false;
        camera->transform().SetPosition(camera->transform().Position() +
                                        Engine::Vector3(1000, 0, 0));
        return true;
    }
    MyGame::UIManager* Screens() { return World().FindObjectOfType<MyGame::UIManager>(); }
    void FillBoard() {
        if (auto* game = World().FindObjectOfType<BoardGameController>()) game->SetIsFilled(true);
    }
    // Steps until `panel` has just started to show; false when it never does.
    bool StepUntilShowing(Vantrel::Essentials::UI::ShowHidable* panel, int max = 600) {
        for (int i = 0; i < max && !panel->Showing(); ++i) Step();
        return panel->Showing();
    }

    SlidefallTest::ScriptedAds* ads = nullptr;

  private:
    std::filesystem::path data_;
    std::unique_ptr<Engine::SdlPlatform> platform_;
    std::unique_ptr<Engine::GameRunner> runner_;
    bool started_ = false;
};

}  // namespace ScreensTest
