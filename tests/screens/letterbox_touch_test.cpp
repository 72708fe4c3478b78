// Touch on the real game in windows of other shapes than the game's, where the game area is
// letterboxed: fingers go through SDL's own event path (queued with SDL_PushEvent, so the
// renderer sees them as it sees a device's) into a game that has drawn its frames. A tap on the
// edges of a button hits it, a press grabs the shape under the finger, a second finger is no
// second drag, and a touch the system takes away ends the drag where it was.
#include <SDL.h>
#include <gtest/gtest.h>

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
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"
#include "startup/initialize_on_load_objects.h"
#include "support/headless_app.h"
#include "support/scripted_ads.h"

namespace {

using Engine::Vector2;
using Engine::Vector2Int;

// The game as the program starts it, 540 x 960 letterboxed into an offscreen window of `window`;
// with `board` (text, bottom-aligned), that board in place of the opening rows.
class LetterboxedGame {
  public:
    explicit LetterboxedGame(Vector2Int window, std::string_view board = "") {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto ads = std::make_unique<SlidefallTest::ScriptedAds>();
        ads->interstitialLoaded = false;
        Engine::Ads::Install(std::move(ads));
        data_ = SlidefallTest::MakeTempFolder("slidefall-letterbox-touch");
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
    ~LetterboxedGame() {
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

// Wider and narrower than the game, a tall phone and its pixels, and the game's own shape.
const Vector2Int kWindows[] = {{412, 915}, {1081, 2401}, {1080, 960}, {600, 800}, {540, 960}};

std::string Name(Vector2Int w) {
    return std::to_string(w.x) + "x" + std::to_string(w.y);
}

TEST(LetterboxTouch, TapsOnTheEdgesOfTheRoundButtonOpenThePauseCardAndTapsBesideItDoNot) {
    for (Vector2Int window : kWindows) {
        SCOPED_TRACE(Name(window));
        LetterboxedGame game(window);
        ASSERT_TRUE(game.Ok()) << game.Error();
        ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }));
        Engine::Button* pause = game.ButtonNamed("moreBtn");
        Engine::Button* resume = game.ButtonNamed("moreResume");
        auto* card = game.Find<MyGame::MorePanel>();
        ASSERT_TRUE(pause && resume && card);
        int clicks = 0;
        Engine::Subscription counting(pause->onClick, std::function<void()>([&] { ++clicks; }));
        const Engine::UIRect r = game.ScreenRectOf(pause->Owner());
        ASSERT_GT(r.size.x, 10);
        const Vector2 c = r.Center(), lo = r.min, hi = r.Max();
        const float in = 2, out = 4;
        const Vector2 inside[] = {
            {lo.x + in, c.y}, {hi.x - in, c.y}, {c.x, lo.y + in}, {c.x, hi.y - in}};
        for (Vector2 p : inside) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            const int before = clicks;
            game.Tap(p);
            ASSERT_EQ(clicks, before + 1);
            // Closed again by a tap on its Resume button, also through the letterbox.
            ASSERT_TRUE(game.StepUntil(
                [&] {
                    return card->CurrentShowState() == Vantrel::Essentials::UI::ShowState::Show;
                },
                120));
            game.Tap(game.ScreenRectOf(resume->Owner()).Center());
            ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }, 240));
        }
        const Vector2 beside[] = {
            {lo.x - out, c.y}, {hi.x + out, c.y}, {c.x, lo.y - out}, {c.x, hi.y + out}};
        for (Vector2 p : beside) {
            SCOPED_TRACE(testing::Message() << "beside, at " << p.x << ", " << p.y);
            game.Tap(p);
            game.Step(30);
            EXPECT_FALSE(card->Showing());
        }
        EXPECT_EQ(clicks, 4);
    }
}

// No move completes a row: the 4444 rests on the 22 and the 333; there are gaps at 2 and 6.
constexpr const char* kBoard = R"(
    4444....
    22.333.1
)";

TEST(LetterboxTouch, APressGrabsTheShapeUnderTheFingerAndItFollowsTheFinger) {
    for (Vector2Int window : kWindows) {
        SCOPED_TRACE(Name(window));
        LetterboxedGame game(window, kBoard);
        ASSERT_TRUE(game.Ok()) << game.Error();
        ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }));
        BoardInputController* input = game.BoardInput();
        // Near the corners of cells at the board's corners and in its middle.
        struct Press {
            Vector2Int cell;
            Vector2 within;
        };
        const Press presses[] = {{{0, 0}, {-0.4f, -0.4f}},
                                 {{7, 0}, {0.4f, -0.4f}},
                                 {{3, 1}, {0.4f, 0.4f}},
                                 {{4, 0}, {-0.4f, 0.4f}},
                                 {{1, 0}, {0.4f, 0.4f}}};
        for (const Press& p : presses) {
            SCOPED_TRACE(testing::Message() << "cell " << p.cell.x << ", " << p.cell.y);
            const Vector2 at = game.CellPoint(p.cell, p.within);
            game.Finger(SDL_FINGERDOWN, 1, at);
            game.Step();
            EXPECT_EQ(input->DraggingShape(), game.At(p.cell.x, p.cell.y));
            game.Finger(SDL_FINGERUP, 1, at);
            game.Step();
            ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }));
        }
        // The 1 dragged one column left follows the finger and lands there.
        Shape* one = game.At(7, 0);
        Vector2 finger = game.CellPoint({7, 0});
        game.Finger(SDL_FINGERDOWN, 1, finger);
        game.Step();
        finger = game.CellPoint({6, 0});
        game.Finger(SDL_FINGERMOTION, 1, finger);
        game.Step();
        EXPECT_NEAR(game.ColumnsFrom(*one, 6), 0, 0.02);
        game.Finger(SDL_FINGERUP, 1, finger);
        game.Step();
        ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }));
        EXPECT_EQ(one->Coordinate().x, 6);
    }
}

// A second finger while one drags is no new drag and does not move the shape; a drag that the
// system takes away (the window loses focus, the app goes to the background) ends where it was.
TEST(LetterboxTouch, ASecondFingerIsIgnoredAndATakenAwayTouchEndsTheDragWhereItWas) {
    LetterboxedGame game({412, 915}, kBoard);
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }));
    BoardInputController* input = game.BoardInput();
    Shape* one = game.At(7, 0);
    Shape* two = game.At(0, 0);
    game.Finger(SDL_FINGERDOWN, 1, game.CellPoint({7, 0}));
    game.Step();
    ASSERT_EQ(input->DraggingShape(), one);
    game.Finger(SDL_FINGERDOWN, 2, game.CellPoint({0, 0}));
    game.Step();
    EXPECT_EQ(input->DraggingShape(), one);
    game.Finger(SDL_FINGERMOTION, 2, game.CellPoint({2, 0}));
    game.Step();
    EXPECT_NEAR(game.ColumnsFrom(*one, 7), 0, 0.02) << "the second finger moved the shape";
    game.Finger(SDL_FINGERUP, 2, game.CellPoint({2, 0}));
    game.Step();
    EXPECT_EQ(input->DraggingShape(), one) << "the second finger's lift ended the drag";
    game.Finger(SDL_FINGERMOTION, 1, game.CellPoint({6, 0}));
    game.Step();
    game.Finger(SDL_FINGERUP, 1, game.CellPoint({6, 0}));
    game.Step();
    ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }));
    // Each turn raises the board by a row: the shapes are followed by their columns.
    EXPECT_EQ(one->Coordinate().x, 6);
    EXPECT_EQ(two->Coordinate().x, 0) << "the second finger dragged";

    struct Away {
        const char* name;
        SDL_Event gone, back;
    };
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const Away aways[] = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"background", appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    // The 22 goes one column right, then back, each drag taken away on the way.
    int step = 1;
    for (Away a : aways) {
        SCOPED_TRACE(a.name);
        const Vector2Int from = two->Coordinate();
        game.Finger(SDL_FINGERDOWN, 5, game.CellPoint(from));
        game.Step();
        ASSERT_EQ(input->DraggingShape(), two);
        game.Finger(SDL_FINGERMOTION, 5, game.CellPoint(from + Vector2Int{step, 0}));
        game.Step();
        SDL_PushEvent(&a.gone);
        game.Step();
        EXPECT_EQ(input->DraggingShape(), nullptr);
        SDL_PushEvent(&a.back);
        // The finger's later motion and lift, seen after focus came back, are no drag.
        game.Finger(SDL_FINGERMOTION, 5, game.CellPoint(from + Vector2Int{2 * step, 0}));
        game.Finger(SDL_FINGERUP, 5, game.CellPoint(from + Vector2Int{2 * step, 0}));
        game.Step();
        ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }));
        EXPECT_EQ(two->Coordinate().x, from.x + step);
        step = -step;
    }
}

}  // namespace
