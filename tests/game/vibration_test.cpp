// Vibration on the real play scene: a tap for each break wave and a longer one for a lost game,
// only while the player's switch is on.
#include <gtest/gtest.h>

#include "game/board_vibration.h"
#include "game/game_settings.h"
#include "play_fixture.h"

using GameTest::PlayScene;
using SlidefallTest::HeadlessApp;

namespace {

TEST(VibrationTest, BreaksAndALostGameVibrateOnlyWithTheSwitchOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        HeadlessApp app;
        PlayScene scene(app, GameTest::kOneRowBreak);
        GameSettings::SetVibration(on);
        scene.Drag({0, 1}, 3);
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        scene.level->EndGame();
        const auto& rumbles = app.Platform().Rumbles();
        if (!on) {
            EXPECT_TRUE(rumbles.empty());
            continue;
        }
        ASSERT_EQ(rumbles.size(), 2u);
        EXPECT_FLOAT_EQ(rumbles[0].strength, BoardVibration::BreakStrength);
        EXPECT_EQ(rumbles[0].milliseconds, BoardVibration::BreakMilliseconds);
        EXPECT_FLOAT_EQ(rumbles[1].strength, BoardVibration::GameOverStrength);
        EXPECT_EQ(rumbles[1].milliseconds, BoardVibration::GameOverMilliseconds);
    }
}

}  // namespace
