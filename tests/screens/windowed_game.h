// The real game on SDL's offscreen driver and software renderer, 540 x 960 in a window of any
// shape (letterboxed), started as the program starts it, optionally on a given board; fingers
// reach it through SDL's own event queue.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "board/shape_row_provider.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_texture.h"
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "startup/initialize_on_load_objects.h"
#include "support/headless_app.h"
#include "support/scripted_ads.h"

namespace ScreensTest {

using Engine::Vector2;
using Engine::Vector2Int;

// The game as the program starts it, 540 x 960 letterboxed into an offscreen window of `window`;
// with `board` (text, bottom-aligned), that board in place of the opening rows.
class WindowedGame {
  public:
    explicit WindowedGame(Vector2Int window, std::string_view board = "") {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto ads = std::make_unique<SlidefallTest::ScriptedAds>();
        ads->interstitialLoaded = false;
        Engine::Ads::Install(std::move(ads));
        data_ = SlidefallTest::MakeTempFolder("slidefall-windowed-game");
        Engine::Application::SetPersistentDataPath(data_);
        Engine::Random::InitState(3);
        Engine::SdlPlatform::Options o;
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
        run.beforeFirstScene = [] {
            Vantrel::Essentials::Infos::InitializeOnLoadObjects::Create();
        };
        runner_ = std::make_unique<Engine::GameRunner>(*platform_, run);
        started_ = runner_->Start();
        if (!started_ || board.empty()) return;
        logic_ = Find<BoardLogicController>();
        logic_->runStartRoutine = false;
        logic_->SetRowProvider(
            std::make_unique<ShapeRowProvider>(logic_->GetBoard()->Columns(), nullptr, &random_));
        BoardScript::Place(*logic_, BoardScript::Check(board, logic_->GetBoard()->Columns(),
                                                       logic_->GetBoard()->Rows()));
    }
    ~WindowedGame() {
        runner_.reset();
        platform_.reset();
        Engine::Prefs::Uninstall();
        Engine::Ads::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    bool Ok() const { return started_; }
    std::string Error() const { return platform_ ? platform_->Error() : "no platform"; }
    Engine::World& World() { return runner_->GetWorld(); }
    Engine::SdlPlatform& Platform() { return *platform_; }
    // Draws the world now and returns the game area's pixels.
    Engine::RenderTexture Capture() { return platform_->Capture(World()); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runner_->Frame();
    }
    // The first T, inactive ones too.
    template <typename T>
    T* Find() {
        const auto all = World().FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    // Steps until `done` holds; false when it never does.
    template <typename F>
    bool StepUntil(F done, int max = 900) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    BoardLogicController* Logic() { return Find<BoardLogicController>(); }
    BoardInputController* BoardInput() {
        auto* logic = Logic();
        return logic ? logic->GetBoard()->GetComponent<BoardInputController>() : nullptr;
    }
    // No shape glides, no turn runs and the board takes touches.
    bool BoardTakesInput() {
        auto* input = BoardInput();
        if (!input || !input->TakesInput() || Logic()->Processing()) return false;
        auto& r = World().Routines();
        return r.CountForHost(input->HostKey()) == 0 && r.CountForHost(Logic()->HostKey()) == 0;
    }
    Shape* At(int x, int y) { return Logic()->ShapeController()->Grid().At(x, y); }
    // A point of a cell in screen pixels: (0, 0) its centre, (+-0.5, +-0.5) its corners.
    Vector2 CellPoint(Vector2Int cell, Vector2 within = {0, 0}) {
        Board& board = *Logic()->GetBoard();
        const Vector2 c = BoardScript::CellScreenPoint(board, cell);
        const Vector2 pitch = BoardScript::CellScreenPoint(board, {1, 1}) -
                              BoardScript::CellScreenPoint(board, {0, 0});
        return {c.x + within.x * pitch.x, c.y + within.y * pitch.y};
    }
    // The shape's world x less the world x of column `column`, in columns.
    float ColumnsFrom(const Shape& s, int column) {
        Board& board = *Logic()->GetBoard();
        const float pitch = board.CellPosition({1, 0}).x - board.CellPosition({0, 0}).x;
        return (s.transform().Position().x - board.CellPosition({column, 0}).x) / pitch;
    }

    // One finger event at a point of the game area (screen pixels, bottom-left origin), queued as
    // a device's event is: a fraction of the whole window.
    void Finger(Uint32 type, SDL_FingerID id, Vector2 screen) {
        const auto vp = platform_->GetViewport();
        const Vector2Int out = platform_->OutputSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = (vp.x + screen.x) / out.x;
        e.tfinger.y = (vp.y + (vp.h - screen.y)) / out.y;
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        SDL_PushEvent(&e);
    }
    // A finger down and up at `p`, a frame each.
    void Tap(Vector2 p) {
        Finger(SDL_FINGERDOWN, 1, p);
        Step();
        Finger(SDL_FINGERUP, 1, p);
        Step();
    }
    // The rectangle of a UI object in screen pixels; empty when it is not on screen.
    Engine::UIRect ScreenRectOf(const Engine::SceneObject& target) {
        Engine::UIRect out{};
        Engine::Canvas::Walk(World(), platform_->ScreenSize(), [&](const Engine::Canvas::Visit& v) {
            if (&v.object != &target) return;
            const Engine::UIRect r = v.frame.CanvasRect();
            out = {r.min * v.scale, r.size * v.scale};
        });
        return out;
    }
    Engine::Button* ButtonNamed(const std::string& name) {
        for (auto* b : World().FindObjectsOfType<Engine::Button>(true))
            if (b->Owner().Name() == name) return b;
        return nullptr;
    }

  private:
    BoardLogicController* logic_ = nullptr;
    Engine::RandomState random_{7};
    std::filesystem::path data_;
    std::unique_ptr<Engine::SdlPlatform> platform_;
    std::unique_ptr<Engine::GameRunner> runner_;
    bool started_ = false;
};

}  // namespace ScreensTest
