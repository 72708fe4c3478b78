// The first game's hint on the real play scene: shown once the board can take a move, gone at the
// first move and remembered, absent from the next game, and back from the pause card.
#include "game/first_game_hint.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/play_fixture.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"

using GameTest::PlayScene;
using SlidefallTest::HeadlessApp;

namespace {

// Only one move completes a row: the 5 one column left, over the gap, where it drops into row 0.
constexpr const char* kOneMoveFromARow = R"(
    ....5...
    111.2222
)";

FirstGameHint* Hint(HeadlessApp& app) {
    return app.World().FindObjectOfType<FirstGameHint>();
}

}  // namespace

TEST(FirstGameHint, ShowsTheMoveThatFillsARowUntilTheFirstMoveAndOnlyInTheFirstGame) {
    HeadlessApp app;
    {
        PlayScene scene(app, kOneMoveFromARow);
        FirstGameHint* hint = Hint(app);
        ASSERT_NE(hint, nullptr);
        app.Step(2);
        ASSERT_TRUE(hint->Showing());
        ASSERT_TRUE(hint->Move().has_value());
        EXPECT_EQ(hint->Move()->x, 4);
        EXPECT_EQ(hint->Move()->y, 1);
        EXPECT_EQ(hint->Move()->toX, 3) << "the move finder's choice completes row 0";
        // A touch that picks a shape up and puts it back is no move: the hint waits meanwhile.
        scene.Press({0, 0});
        EXPECT_FALSE(hint->Showing());
        scene.Release();
        ASSERT_TRUE(scene.RunUntilIdle());
        app.Step();
        EXPECT_TRUE(hint->Showing());
        EXPECT_FALSE(Engine::Prefs::HasKey(FirstGameHint::PrefKey));

        scene.Drag({4, 1}, -1);
        EXPECT_FALSE(hint->Showing());
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        app.Step(30);
        EXPECT_FALSE(hint->Showing()) << "the lesson is over after the first move";
        EXPECT_EQ(Engine::Prefs::GetInt(FirstGameHint::PrefKey), 1);
    }
    // The next game: nothing.
    PlayScene second(app, kOneMoveFromARow);
    app.Step(30);
    EXPECT_FALSE(Hint(app)->Showing());
    EXPECT_FALSE(Hint(app)->Pending());
}

TEST(FirstGameHint, HowToPlayOnThePauseCardShowsItAgain) {
    HeadlessApp app;
    Engine::Prefs::SetInt(FirstGameHint::PrefKey, 1);
    PlayScene scene(app, kOneMoveFromARow);
    FirstGameHint* hint = Hint(app);
    app.Step(5);
    ASSERT_FALSE(hint->Showing());
    auto* screens = app.World().FindObjectOfType<MyGame::UIManager>();
    auto* pause = screens->GetPanel<MyGame::MorePanel>();
    pause->Show(false, nullptr);
    app.Step();
    Engine::Button* howTo = nullptr;
    for (auto* b : pause->Owner().GetComponentsInChildren<Engine::Button>(false))
        if (b->Owner().Name() == "moreHowTo") howTo = b;
    ASSERT_NE(howTo, nullptr);
    howTo->Click();
    EXPECT_FALSE(hint->Showing()) << "not under the card";
    ASSERT_TRUE(app.RunUntil([&] { return hint->Showing(); }, 120));
    ASSERT_TRUE(app.RunUntil([&] { return !pause->Showing(); }, 120));
    EXPECT_TRUE(hint->Showing());
    scene.Drag({4, 1}, -1);
    EXPECT_FALSE(hint->Showing());
}
