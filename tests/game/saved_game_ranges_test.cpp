// A saved game is read number by number against what a game can hold before any of them is used:
// extreme values (a shape at x = 2^31 - 1, a score at 2^31 - 1) and a board with nothing to play
// are refused as damage, never used and never the cause of a crash.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "board/shape_infos.h"
#include "game/saved_game.h"
#include "small_saved_game.h"
#include "support/headless_app.h"

namespace {

using GameTest::SmallGame;

TEST(SavedGameRangesTest, NumbersOutsideWhatAGameHoldsAreRefusedBeforeUse) {
    SlidefallTest::HeadlessApp app;  // the real catalogue
    const ShapeInfos& catalogue = *ShapeInfos::Default();
    struct Case {
        const char* name;
        std::function<void(SavedGame&)> change;
        const char* reason;  // a part of the reason given
    };
    const Case cases[] = {
        {"shape at the largest x", [](SavedGame& g) { g.shapes[2].x = INT_MAX; }, "off the"},
        {"shape just short of the largest x", [](SavedGame& g) { g.shapes[2].x = INT_MAX - 1; },
         "off the"},
        {"shape at the smallest x", [](SavedGame& g) { g.shapes[2].x = INT_MIN; }, "off the"},
        {"shape at the largest y", [](SavedGame& g) { g.shapes[2].y = INT_MAX; }, "off the"},
        {"shape of the largest size", [](SavedGame& g) { g.shapes[2].info.size = INT_MAX; },
         "catalogue lacks"},
        {"gap of the largest size", [](SavedGame& g) { g.next[1].info.size = INT_MAX; },
         "catalogue lacks"},
        {"next piece at the largest x", [](SavedGame& g) { g.next[3].x = INT_MAX; },
         "next row has a piece"},
        {"score near 2^31", [](SavedGame& g) { g.score = INT_MAX - 10; }, "score"},
        {"no shapes on the board", [](SavedGame& g) { g.shapes.clear(); }, "no shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGame game = SmallGame();
        c.change(game);
        std::string reason;
        EXPECT_FALSE(SavedGame::Parse(game.ToJson(), 8, 10, catalogue, reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    std::string reason;
    EXPECT_TRUE(SavedGame::Parse(SmallGame().ToJson(), 8, 10, catalogue, reason)) << reason;
}

}  // namespace
