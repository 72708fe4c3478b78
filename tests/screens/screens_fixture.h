// The whole game on the headless engine with the scripted ads, started as the program starts it
// (start-up objects, then "Main"), and a finger that taps UI elements where they are on screen.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board_game_controller.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_ui_manager.h"
#include "support/headless_app.h"
#include "support/scripted_ads.h"

namespace ScreensTest {

inline std::uint32_t SeedForTests() {
    const char* s = std::getenv("SLIDEFALL_TEST_SEED");
    return s ? static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10)) : 1;
}

// The centre of a UI element in screen pixels (bottom-left origin); (-1, -1) when it is not on
// screen.
inline Engine::Vector2 ScreenCentreOf(SlidefallTest::HeadlessApp& app,
                                      const Engine::SceneObject& target) {
    Engine::Vector2 out{-1, -1};
    Engine::Canvas::Walk(app.World(), app.Platform().ScreenSize(),
                         [&](const Engine::Canvas::Visit& v) {
                             if (&v.object != &target) return;
                             const auto r = v.frame.CanvasRect();
                             out = (r.min + r.size * 0.5f) * v.scale;
                         });
    return out;
}

struct Game {
    SlidefallTest::ScriptedAds* ads;
    std::unique_ptr<SlidefallTest::HeadlessApp> app;
    explicit Game(bool rewardedLoaded = true, SlidefallTest::HeadlessApp::Options o = {}) {
        auto fake = std::make_unique<SlidefallTest::ScriptedAds>();
        ads = fake.get();
        ads->rewardedLoaded = rewardedLoaded;
        Start(std::move(fake), std::move(o));
    }
    // The game with another ad provider (`ads` is then null).
    explicit Game(std::unique_ptr<Engine::AdsProvider> provider,
                  SlidefallTest::HeadlessApp::Options o = {})
        : ads(nullptr) {
        Start(std::move(provider), std::move(o));
    }
    void Start(std::unique_ptr<Engine::AdsProvider> provider,
               SlidefallTest::HeadlessApp::Options o) {
        Engine::Ads::Install(std::move(provider));
        // The same opening rows every run: a test never depends on what the clock dealt.
        Engine::Random::InitState(SeedForTests());
        o.startupObjects = true;
        if (o.scene.empty()) o.scene = "Main";
        app = std::make_unique<SlidefallTest::HeadlessApp>(o);
        app->Step(2);
    }
    ~Game() {
        app.reset();
        Engine::Ads::Install(nullptr);
    }
    MyGame::UIManager* Screens() { return app->World().FindObjectOfType<MyGame::UIManager>(); }
    MyGame::ContinuePanel* Continue() { return Screens()->GetContinuePanel(); }
    MyGame::GameOverPanel* Over() { return Screens()->GetGameOverPanel(); }
    // Fills the board as the last move of a game would.
    void FillBoard() {
        auto* game = app->World().FindObjectOfType<BoardGameController>();
        if (game) game->SetIsFilled(true);
    }
    int FramesUntilShown(Vantrel::Essentials::UI::ShowHidable* p, int max = 600) {
        for (int i = 1; i <= max; ++i) {
            app->Step();
            if (p->Showing()) return i;
        }
        return -1;
    }
    // The button on an object of that name (inactive ones too), or nullptr.
    Engine::Button* ButtonNamed(const std::string& name) {
        for (auto* b : app->World().FindObjectsOfType<Engine::Button>(true))
            if (b->Owner().Name() == name) return b;
        return nullptr;
    }
    // The centre of a UI element in screen pixels (bottom-left origin); (-1, -1) when it is not
    // on screen.
    Engine::Vector2 ScreenCentreOf(Engine::SceneObject& target) {
        return ScreensTest::ScreenCentreOf(*app, target);
    }
    // A finger down and up at `p`, a frame each.
    void Tap(Engine::Vector2 p) {
        app->Down(p);
        app->Step();
        app->Up(p);
        app->Step();
    }
};

}  // namespace ScreensTest
