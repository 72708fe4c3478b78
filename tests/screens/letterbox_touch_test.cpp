// Touch on the real game in windows of other shapes than the game's, where the game area is
// letterboxed: fingers go through SDL's own event path (queued with SDL_PushEvent, so the
// renderer sees them as it sees a device's) into a game that has drawn its frames. A tap on the
// edges of a button hits it, a press grabs the shape under the finger, a second finger is no
// second drag, and a touch the system takes away ends the drag where it was.
#include <gtest/gtest.h>

#include <string>

#include "screens/more_panel.h"
#include "ui_essentials/show_state.h"
#include "windowed_game.h"

namespace {

using Engine::Vector2;
using Engine::Vector2Int;
using LetterboxedGame = ScreensTest::WindowedGame;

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
