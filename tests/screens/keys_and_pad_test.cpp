// The game without a touch screen, on the real play scene: the selection over the board's shapes,
// picking, sliding, dropping and putting back with keys; the pause card, Back and the cards'
// buttons; and whole games played to game over and again by keys alone and by a pad alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/ads.h"
#include "game/board_input_controller.h"
#include "game/board_key_control.h"
#include "game/level_manager.h"
#include "game/nav_input.h"
#include "game/play_fixture.h"
#include "screens/card_navigator.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"
#include "support/headless_app.h"
#include "support/scripted_ads.h"

using Engine::KeyCode;
using Engine::PadButton;
using GameTest::PlayScene;
using NavInput::Action;
using SlidefallTest::HeadlessApp;

namespace {

// One action pressed through the keyboard or the pad, and the frames it takes to arrive.
struct Controls {
    HeadlessApp& app;
    bool pad = false;

    void Press(Action a) {
        if (pad) {
            static constexpr PadButton kPad[] = {PadButton::Up,    PadButton::Down, PadButton::Left,
                                                 PadButton::Right, PadButton::A,    PadButton::B,
                                                 PadButton::Start};
            app.Pad(kPad[static_cast<int>(a)]);
        } else {
            static constexpr KeyCode kKeys[] = {KeyCode::Up,    KeyCode::Down,   KeyCode::Left,
                                                KeyCode::Right, KeyCode::Return, KeyCode::Escape,
                                                KeyCode::P};
            app.Key(kKeys[static_cast<int>(a)]);
        }
        app.Step(2);
    }
};

struct Screens {
    HeadlessApp& app;
    MyGame::UIManager* Manager() { return app.World().FindObjectOfType<MyGame::UIManager>(); }
    MyGame::CardNavigator* Navigator() {
        return app.World().FindObjectOfType<MyGame::CardNavigator>();
    }
    MyGame::MorePanel* Pause() { return Manager()->GetPanel<MyGame::MorePanel>(); }
    bool Settled(Vantrel::Essentials::UI::Panel* p, bool shown) {
        using Vantrel::Essentials::UI::ShowState;
        return app.RunUntil(
            [&] { return p->CurrentShowState() == (shown ? ShowState::Show : ShowState::Hide); },
            120);
    }
};

BoardKeyControl* KeysOf(PlayScene& scene) {
    return scene.board->GetComponent<BoardKeyControl>();
}

}  // namespace

TEST(BoardKeys, TheRingShowsWithTheFirstKeyMovesOverShapesAndHidesAtATouch) {
    HeadlessApp app;
    NavInput::Reset();
    PlayScene scene(app, R"(
        ...4....
        11..22.3
    )");
    Controls keys{app};
    BoardKeyControl* control = KeysOf(scene);
    ASSERT_NE(control, nullptr);
    app.Step(2);
    EXPECT_FALSE(control->RingShown()) << "no key was used yet";

    keys.Press(Action::Right);  // brings the ring up where it is, bottom left
    EXPECT_TRUE(control->RingShown());
    EXPECT_EQ(control->Selected(), scene.At(0, 0));
    struct Step {
        Action action;
        Engine::Vector2Int expected;
    };
    const Step steps[] = {
        {Action::Right, {4, 0}}, {Action::Right, {7, 0}}, {Action::Right, {7, 0}},
        {Action::Up, {3, 1}},    {Action::Up, {3, 1}},    {Action::Down, {4, 0}},
        {Action::Left, {0, 0}},  {Action::Left, {0, 0}},
    };
    for (const Step& s : steps) {
        keys.Press(s.action);
        EXPECT_EQ(control->Selected(), scene.At(s.expected.x, s.expected.y))
            << "after " << static_cast<int>(s.action) << " expected (" << s.expected.x << ", "
            << s.expected.y << ")";
    }
    scene.Press({5, 5});
    scene.Release();
    EXPECT_FALSE(control->RingShown()) << "a touch hands the board back to the finger";
}

TEST(BoardKeys, TheRingCoversEveryCellOfTheShapeAndTheGapsBetweenThem) {
    HeadlessApp app;
    NavInput::Reset();
    PlayScene scene(app, R"(
        4444....
        1.22333.
    )");
    Controls keys{app};
    BoardKeyControl* control = KeysOf(scene);
    auto* ring = app.World().Find("KeySelection")->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(ring, nullptr);
    keys.Press(Action::Right);  // brings the ring up on the first shape
    for (int size = 1; size <= 4; ++size) {
        SCOPED_TRACE(size);
        Shape* shape = control->Selected();
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->Size(), size);
        const Engine::SpriteRenderer* picture = shape->Renderer();
        EXPECT_NEAR(ring->transform().Position().x, picture->transform().Position().x, 1e-4f);
        EXPECT_NEAR(ring->BoundsSize().x, picture->BoundsSize().x, 1e-4f);
        keys.Press(size < 3 ? Action::Right : Action::Up);
    }
}

TEST(BoardKeys, PickSlideAndDropMakeTheMoveWhileBackPutsTheShapeBack) {
    HeadlessApp app;
    NavInput::Reset();
    PlayScene scene(app, "11....2.");
    Controls keys{app};
    int moved = 0;
    Engine::Subscription s(scene.input->ShapeMoved,
                           std::function<void(Shape*)>([&](Shape*) { ++moved; }));
    Shape* shape = scene.At(0, 0);
    keys.Press(Action::Down);
    keys.Press(Action::Confirm);
    ASSERT_TRUE(scene.input->KeyPicked());
    EXPECT_EQ(scene.input->DraggingShape(), shape);
    ASSERT_NE(scene.input->ShapeEffect(), nullptr) << "the translucent copy of a drag";
    EXPECT_TRUE(scene.input->MatchEffect()->Enabled());

    // Sliding stops at the end of the free run (columns 0..4 for a shape of two).
    for (int i = 0; i < 6; ++i) keys.Press(Action::Right);
    EXPECT_EQ(scene.input->MatchX, 4);
    keys.Press(Action::Back);
    ASSERT_TRUE(scene.RunUntilIdle());
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(shape->Coordinate().x, 0);

    keys.Press(Action::Confirm);
    keys.Press(Action::Right);
    keys.Press(Action::Right);
    keys.Press(Action::Confirm);
    ASSERT_TRUE(scene.RunUntilIdle());
    EXPECT_EQ(moved, 1);
    EXPECT_FALSE(scene.input->KeyPicked());
}

TEST(BoardKeys, ConfirmDuringATurnPicksWhenTheTurnIsOver) {
    HeadlessApp app;
    NavInput::Reset();
    PlayScene scene(app, "11....3.");
    Controls keys{app};
    BoardKeyControl* control = KeysOf(scene);
    keys.Press(Action::Right);  // the ring comes up on the 11
    keys.Press(Action::Right);
    Shape* three = control->Selected();
    ASSERT_EQ(three, scene.At(6, 0));
    // A finger moves the 11: no row breaks, but the turn lets a new row rise under both.
    scene.Drag({0, 0}, 2);
    ASSERT_TRUE(app.RunUntil([&] { return scene.logic->Processing(); }, 60));
    keys.Press(Action::Confirm);
    EXPECT_FALSE(scene.input->KeyPicked());
    EXPECT_EQ(control->PickAfterTurn(), three);
    ASSERT_TRUE(app.RunUntil([&] { return scene.input->KeyPicked(); }, 900)) << app.Problems();
    EXPECT_FALSE(scene.logic->Processing());
    EXPECT_EQ(scene.input->DraggingShape(), three);
}

TEST(BoardKeys, APickWaitingForTheTurnIsDroppedWhenTheAppLosesTheFocus) {
    HeadlessApp app;
    NavInput::Reset();
    PlayScene scene(app, "11....3.");
    Controls keys{app};
    BoardKeyControl* control = KeysOf(scene);
    keys.Press(Action::Right);
    scene.Drag({0, 0}, 2);
    ASSERT_TRUE(app.RunUntil([&] { return scene.logic->Processing(); }, 60));
    keys.Press(Action::Confirm);
    ASSERT_NE(control->PickAfterTurn(), nullptr);
    app.Platform().SetFocus(false);
    app.Step(2);
    app.Platform().SetFocus(true);
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    app.Step(5);
    EXPECT_EQ(control->PickAfterTurn(), nullptr);
    EXPECT_FALSE(scene.input->KeyPicked()) << "a shape picked while the player was away";
}

TEST(CardKeys, BackOpensThePauseCardAndResumesWithoutEverQuitting) {
    HeadlessApp app;
    NavInput::Reset();
    PlayScene scene(app, "11......");
    Screens screens{app};
    Controls keys{app};
    struct Case {
        Action open, close;
    };
    for (const Case c : {Case{Action::Back, Action::Back}, Case{Action::Pause, Action::Pause},
                         Case{Action::Pause, Action::Confirm}}) {
        keys.Press(c.open);
        ASSERT_TRUE(screens.Settled(screens.Pause(), true));
        EXPECT_EQ(screens.Navigator()->Focused()->Owner().Name(), "moreResume");
        keys.Press(c.close);
        ASSERT_TRUE(screens.Settled(screens.Pause(), false));
        EXPECT_FALSE(app.World().QuitRequested());
    }
}

namespace {

// A player with keys or a pad only: sweeps the ring over the board until it finds a shape with
// room, picks it, slides it to the end of its room and drops it; now and then pauses and resumes.
struct KeyPlayer {
    HeadlessApp& app;
    Controls controls;
    int moves = 0, pauses = 0;

    BoardInputController* Input() { return app.World().FindObjectOfType<BoardInputController>(); }
    BoardKeyControl* Ring() { return app.World().FindObjectOfType<BoardKeyControl>(); }
    BoardLogicController* Logic() { return app.World().FindObjectOfType<BoardLogicController>(); }
    bool Playing() {
        LevelManager* level = LevelManager::Instance();
        return level && level->CurrentState() == LevelManager::State::Playing;
    }
    bool WaitForTurnEnd() {
        // The opening row rises before any turn runs: a board without shapes is not ready yet.
        return app.RunUntil(
            [&] {
                return !Playing() || (Input()->Interactable && !Logic()->Processing() &&
                                      Input()->LandingCount() == 0 &&
                                      !Logic()->ShapeController()->Shapes().empty());
            },
            900);
    }
    // Walks the ring from the bottom left, row by row, to a shape that can move.
    Shape* FindMovable() {
        controls.Press(Action::Down);  // the first press only brings the ring up
        for (int i = 0; i < 12; ++i) controls.Press(Action::Down);
        for (int row = 0; row < 12; ++row) {
            for (int i = 0; i < 8; ++i) controls.Press(Action::Left);
            for (int i = 0; i < 9; ++i) {
                Shape* s = Ring()->Selected();
                if (s) {
                    const Engine::Vector2Int run = Input()->FreeColumns(*s);
                    if (run.x != run.y) return s;
                }
                Shape* before = s;
                controls.Press(Action::Right);
                if (Ring()->Selected() == before) break;
            }
            Shape* before = Ring()->Selected();
            controls.Press(Action::Up);
            if (Ring()->Selected() == before) break;
        }
        return nullptr;
    }
    void PlayMove() {
        Shape* s = FindMovable();
        ASSERT_NE(s, nullptr) << "no shape can move after " << moves << " moves";
        const Engine::Vector2Int run = Input()->FreeColumns(*s);
        const int x = s->Coordinate().x;
        controls.Press(Action::Confirm);
        ASSERT_TRUE(Input()->KeyPicked());
        const bool right = run.y > x;
        for (int i = 0; i < std::abs((right ? run.y : run.x) - x); ++i)
            controls.Press(right ? Action::Right : Action::Left);
        controls.Press(Action::Confirm);
        ++moves;
    }
    void PauseAndResume(Screens& screens) {
        controls.Press(moves % 2 ? Action::Back : Action::Pause);
        ASSERT_TRUE(screens.Settled(screens.Pause(), true));
        controls.Press(Action::Back);
        ASSERT_TRUE(screens.Settled(screens.Pause(), false));
        ++pauses;
    }
    // One game from its first frame to the game-over card.
    void PlayToGameOver(Screens& screens) {
        while (Playing() && moves < 400) {
            ASSERT_TRUE(WaitForTurnEnd()) << app.Problems();
            if (!Playing()) break;
            PlayMove();
            if (moves % 7 == 3) PauseAndResume(screens);
        }
        ASSERT_FALSE(Playing()) << "the board never filled";
    }
};

void PlayTwoGames(bool pad, std::uint32_t seed) {
    // The rows the games get are the same on every run.
    Engine::Random::InitState(seed);
    auto ads = std::make_unique<SlidefallTest::ScriptedAds>();
    Engine::Ads::Install(std::move(ads));
    NavInput::Reset();
    {
        HeadlessApp::Options o;
        o.startupObjects = true;
        o.scene = "Main";
        HeadlessApp app(o);
        app.Step(2);
        Screens screens{app};
        KeyPlayer player{app, Controls{app, pad}};
        const Engine::Ref<LevelManager> firstRef(LevelManager::Instance());
        player.PlayToGameOver(screens);
        EXPECT_GT(player.pauses, 0);
        EXPECT_GT(player.moves, 3);
        // The continue offer first: Back declines it, then the game-over card takes the keys.
        MyGame::ContinuePanel* offer = screens.Manager()->GetContinuePanel();
        ASSERT_TRUE(app.RunUntil(
            [&] { return offer->CurrentShowState() == Vantrel::Essentials::UI::ShowState::Show; },
            300));
        // Back is the offer's close button, which comes up part of the way into the countdown.
        ASSERT_TRUE(
            app.RunUntil([&] { return offer->_closeBtn->Owner().ActiveInHierarchy(); }, 600));
        player.controls.Press(Action::Back);
        MyGame::GameOverPanel* over = screens.Manager()->GetGameOverPanel();
        ASSERT_TRUE(screens.Settled(over, true)) << app.Problems();
        EXPECT_EQ(screens.Navigator()->Focused()->Owner().Name(), "overRestart");
        // "Play again" is the card's focused button and its way back: the keys take Back, the
        // pad its A.
        player.controls.Press(pad ? Action::Confirm : Action::Back);
        // Through a Ref: the new level manager may well be allocated where the old one was.
        ASSERT_TRUE(app.RunUntil([&] { return !firstRef && LevelManager::Instance(); }, 120));
        app.Step(5);
        EXPECT_TRUE(player.Playing());
        EXPECT_EQ(LevelManager::Instance()->Score(), 0);
        // And the second game takes keys as the first did.
        ASSERT_TRUE(player.WaitForTurnEnd());
        const int before = player.moves;
        player.PlayMove();
        EXPECT_EQ(player.moves, before + 1);
        EXPECT_FALSE(app.World().QuitRequested());
        if (pad) {
            EXPECT_FALSE(app.Platform().Rumbles().empty()) << "no wave broke in a whole game?";
        }
    }
    Engine::Ads::Install(nullptr);
}

}  // namespace

TEST(KeysOnly, AWholeGameToGameOverAndAnotherOne) {
    PlayTwoGames(false, 3);
}

TEST(PadOnly, AWholeGameToGameOverAndAnotherOne) {
    PlayTwoGames(true, 5);
}
