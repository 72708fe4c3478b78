// The daily game on the screens: its date in the header, the "Daily" button of the pause card
// and the game-over card, the daily game-over card (date, records, "Share" and what it copied),
// and the daily records on the statistics card.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "board/board_logic_controller.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/daily_game.h"
#include "game/daily_records.h"
#include "game/daily_share.h"
#include "game/game_resume.h"
#include "game/level_manager.h"
#include "game/saved_game_file.h"
#include "screens/card_navigator.h"
#include "screens/daily_game_over.h"
#include "screens/daily_header.h"
#include "screens/daily_stats_line.h"
#include "screens/game_play_panel.h"
#include "screens/more_panel.h"
#include "screens/statistics_panel.h"
#include "screens_fixture.h"

namespace {

using ScreensTest::Game;
using Vantrel::Essentials::UI::ShowState;

DailyDate Day(const char* text) {
    return *DailyDate::Parse(text);
}

std::string TextOf(Game& g, const std::string& objectName) {
    for (auto* t : g.app->World().FindObjectsOfType<Engine::Text>(true))
        if (t->Owner().Name() == objectName) return t->GetText();
    return "<no " + objectName + ">";
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DailyCardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DailyGame::ResetForTests();
        DailyGame::Today = [] { return Day("2027-03-01"); };
    }
    void TearDown() override {
        DailyGame::ResetForTests();
        DailyGame::Today = [] { return DailyDate::TodayUtc(); };
    }
    // Presses a button through its click listeners, as a tap or the keys do.
    static void Press(Game& g, const std::string& name) {
        Engine::Button* b = g.ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        b->Click();
    }
    static void WaitForTheLoad(Game& g) {
        // Held by id: the next scene's LevelManager may take the freed one's address.
        const Engine::Ref<LevelManager> before(LevelManager::Instance());
        ASSERT_TRUE(
            g.app->RunUntil([&] { return !before && LevelManager::Instance() != nullptr; }, 600));
        WaitForTheOpening(g);
    }
    // The opening turn has ended (and saved the game).
    static void WaitForTheOpening(Game& g) {
        auto* logic = LevelManager::Instance()->GetBoardLogicController();
        ASSERT_TRUE(g.app->RunUntil([&] { return logic->Opened() && !logic->Processing(); }, 600));
    }
    // A lost game's game-over card, the continue offer declined.
    static void LoseTheGame(Game& g) {
        g.FillBoard();
        ASSERT_GT(g.FramesUntilShown(g.Continue()), 0);
        g.Continue()->OnClickClose();
        ASSERT_GT(g.FramesUntilShown(g.Over()), 0);
    }
};

TEST_F(DailyCardsTest, ShareTextNamesTheResultAndNothingOfTheRows) {
    DailyGame::Result r{Day("2027-03-01"), true, 160, 12, 3, false};
    EXPECT_EQ(DailyShare::Text(r, "Slidefall"),
              "Slidefall daily 2027-03-01\nScore 160 · 12 rows · best chain 3 · no continue");
    r = {Day("2027-03-01"), false, 8, 1, 1, true};
    EXPECT_EQ(DailyShare::Text(r, "Slidefall"),
              "Slidefall daily 2027-03-01 (practice)\nScore 8 · 1 row · best chain 1 · "
              "continue used");
}

TEST_F(DailyCardsTest, PauseCardDailyThenGameOverCardShareAndBackToTheEndlessGame) {
    Game g;
    WaitForTheOpening(g);
    const auto endlessFile = g.app->PrefsFolder() / SavedGameFile::FileName;
    EXPECT_EQ(TextOf(g, "DailyHeader"), "");
    EXPECT_EQ(TextOf(g, "bestCaption"), "BEST");
    ASSERT_TRUE(std::filesystem::exists(endlessFile));
    const std::string endlessBytes = ReadFile(endlessFile);

    // "Daily" on the pause card: today's board, the date in the header.
    g.Screens()->GetGamePlayPanel()->OnClickMore();
    g.app->Step(30);
    Press(g, "moreDaily");
    WaitForTheLoad(g);
    ASSERT_TRUE(DailyGame::Running());
    EXPECT_EQ(DailyGame::Running()->date, Day("2027-03-01"));
    EXPECT_EQ(TextOf(g, "DailyHeader"), "DAILY 2027-03-01");
    EXPECT_EQ(TextOf(g, "bestCaption"), "DAILY BEST");

    // Its game-over card: the date and the day's records, Share beside Daily.
    LoseTheGame(g);
    EXPECT_EQ(TextOf(g, "overDailyDate"), "DAILY 2027-03-01");
    EXPECT_EQ(TextOf(g, "overDailyRecords"), "Day's score 0 · daily best 0\nStreak 1 · longest 1");
    auto* card = g.app->World().FindObjectOfType<MyGame::DailyGameOver>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->_txtRestart->GetText(), "Endless game");
    Engine::Button* share = g.ButtonNamed("overShare");
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->Owner().ActiveInHierarchy());
    Press(g, "overShare");
    const std::string expected =
        "Slidefall daily 2027-03-01\nScore 0 · 0 rows · best chain 0 · no continue";
    EXPECT_EQ(g.app->Platform().Clipboard(), expected);
    EXPECT_EQ(TextOf(g, "overShared"), "Copied to the clipboard:\n" + expected);

    // "Daily" again that day: practice, and the header says so.
    Press(g, "overDaily");
    WaitForTheLoad(g);
    EXPECT_EQ(TextOf(g, "DailyHeader"), "DAILY 2027-03-01 · PRACTICE");
    LoseTheGame(g);
    EXPECT_EQ(TextOf(g, "overDailyDate"), "DAILY 2027-03-01 · PRACTICE");

    // "Endless game": the endless game in play before the daily one comes back, untouched.
    Press(g, "overRestart");
    WaitForTheLoad(g);
    EXPECT_FALSE(DailyGame::Running());
    EXPECT_EQ(TextOf(g, "DailyHeader"), "");
    EXPECT_TRUE(g.app->World().FindObjectOfType<GameResume>()->Restored());
    EXPECT_EQ(ReadFile(endlessFile), endlessBytes);

    // The statistics card has the daily records under the endless game's table.
    g.Screens()->GetGamePlayPanel()->OnClickMore();
    g.app->Step(30);
    g.Screens()->GetPanel<MyGame::MorePanel>()->OnClickStatistics();
    g.app->Step(30);
    EXPECT_EQ(TextOf(g, "statsDaily"), "Daily best 0 · streak 1 · longest 1");
    EXPECT_EQ(g.app->Problems(), "");
}

TEST_F(DailyCardsTest, ThePauseCardOffersNoDailyButtonWhileADailyGameIsInPlay) {
    Game g;
    WaitForTheOpening(g);
    // Each play scene has its own cards: they are looked up afresh after every load.
    auto pause = [&] { return g.Screens()->GetPanel<MyGame::MorePanel>(); };
    auto offered = [&] {
        const auto buttons = MyGame::CardNavigator::Buttons(*pause());
        return std::find(buttons.begin(), buttons.end(), g.ButtonNamed("moreDaily")) !=
               buttons.end();
    };
    auto openPause = [&] {
        g.app->Key(Engine::KeyCode::Escape);
        ASSERT_TRUE(
            g.app->RunUntil([&] { return pause()->CurrentShowState() == ShowState::Show; }, 120));
    };
    openPause();
    EXPECT_TRUE(offered()) << "the endless game's pause card leads to the daily game";
    const Engine::Vector2 where = g.ScreenCentreOf(g.ButtonNamed("moreDaily")->Owner());
    Press(g, "moreDaily");
    WaitForTheLoad(g);
    ASSERT_TRUE(DailyGame::Running() && DailyGame::Running()->counted);

    // The day's counted game, paused: no button there leaves it for a practice game, and the
    // day's records stay as its start settled them.
    const DailyRecords before = DailyRecords::Load();
    const Engine::Ref<LevelManager> level(LevelManager::Instance());
    openPause();
    EXPECT_FALSE(g.ButtonNamed("moreDaily")->Owner().ActiveInHierarchy());
    EXPECT_FALSE(offered());
    auto* navigator = g.app->World().FindObjectOfType<MyGame::CardNavigator>();
    for (int i = 0; i < 8; ++i) {
        g.app->Key(Engine::KeyCode::Up);
        g.app->Step(2);
        EXPECT_NE(navigator->Focused(), g.ButtonNamed("moreDaily"));
    }
    // A tap where the button is on the endless game's pause card.
    g.Tap(where);
    g.app->Step(60);
    ASSERT_TRUE(level) << "the daily game was left";
    ASSERT_TRUE(DailyGame::Running() && DailyGame::Running()->counted);
    const DailyRecords after = DailyRecords::Load();
    EXPECT_EQ(after.dayScore, before.dayScore);
    EXPECT_EQ(after.streak, before.streak);
    ASSERT_TRUE(pause()->Showing());
    g.app->Key(Engine::KeyCode::Escape);
    ASSERT_TRUE(g.app->RunUntil([&] { return !pause()->Showing(); }, 120));

    // Once the daily game is over and left, the pause card offers it again.
    LoseTheGame(g);
    Press(g, "overRestart");
    WaitForTheLoad(g);
    ASSERT_FALSE(DailyGame::Running());
    openPause();
    EXPECT_TRUE(offered());
    EXPECT_EQ(g.app->Problems(), "");
}

}  // namespace
