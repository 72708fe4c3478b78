// The daily game: its records and streak across play dates (consecutive days, a gap, two games on
// one day, a clock set back, midnight), and on the real play scene its rows, its own saved game
// beside the endless one, a kill and a resume, and the endless game coming back after it.
#include "game/daily_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "board/daily_rows.h"
#include "board/shape_infos.h"
#include "engine/prefs/prefs.h"
#include "game/board_input_controller.h"
#include "game/daily_records.h"
#include "game/game_manager.h"
#include "game/game_resume.h"
#include "game/level_manager.h"
#include "game/saved_game.h"
#include "game/saved_game_file.h"
#include "game/statistics.h"
#include "small_saved_game.h"
#include "support/headless_app.h"

using SlidefallTest::HeadlessApp;

namespace {

namespace fs = std::filesystem;

DailyDate Day(const char* text) {
    return *DailyDate::Parse(text);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every test starts in a process with no daily game and today's date as the test sets it.
class DailyGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DailyGame::ResetForTests();
        DailyGame::Today = [this] { return today; };
        folder = SlidefallTest::MakeTempFolder("slidefall-daily");
    }
    void TearDown() override {
        DailyGame::ResetForTests();
        DailyGame::Today = [] { return DailyDate::TodayUtc(); };
        fs::remove_all(folder);
    }
    static HeadlessApp::Options InFolder(const fs::path& folder) {
        HeadlessApp::Options o;
        o.prefsFolder = folder;
        return o;
    }

    DailyDate today = Day("2027-03-01");
    fs::path folder;
};

// The real play scene, looked up again after each load.
struct Play {
    HeadlessApp& app;
    LevelManager* level = nullptr;
    BoardLogicController* logic = nullptr;

    explicit Play(HeadlessApp& a) : app(a) { Load(); }
    void Load() {
        app.LoadScene("Main");
        Find();
    }
    void Find() {
        level = LevelManager::Instance();
        logic = level->GetBoardLogicController();
    }
    bool RunUntilIdle() {
        auto* input = level->GetBoardInputController();
        return app.RunUntil(
            [&] {
                return input->Interactable && !logic->Processing() &&
                       app.World().Routines().CountForHost(logic->HostKey()) == 0;
            },
            1200);
    }
    // The board and the rows still to come: what a restored game must show again.
    std::string Seen() {
        std::string s = BoardText::Print(logic->ShapeController()->Grid());
        for (const auto& row : logic->RowProvider().Peek(4)) s += BoardText::PrintRow(row) + "\n";
        return s + std::to_string(level->Score());
    }
};

TEST_F(DailyGameTest, TheSavedGamesDailyPartReadsBackAndIsCheckedOnLoad) {
    HeadlessApp app;  // the real catalogue
    const ShapeInfos& catalogue = *ShapeInfos::Default();
    SavedGame game = GameTest::SmallGame();
    std::string reason;
    // An endless game's file has no "daily" member, as before there were daily games.
    EXPECT_EQ(game.ToJson().find("daily"), std::string::npos);
    game.daily = DailySave{Day("2027-03-01"), true, 12, 3};
    auto back = SavedGame::Parse(game.ToJson(), 8, 10, catalogue, reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, game);

    const std::string endless = GameTest::SmallGame().ToJson();
    const std::string body = endless.substr(0, endless.rfind('}'));
    for (const char* bad :
         {R"("daily": 1)",
          R"("daily": {"date": "2027-02-30", "counted": true, "rowsBroken": 0, "bestChain": 0})",
          R"("daily": {"date": "2027-03-01", "counted": 1, "rowsBroken": 0, "bestChain": 0})",
          R"("daily": {"date": "2027-03-01", "counted": true, "rowsBroken": -1, "bestChain": 0})",
          R"("daily": {"date": "2027-03-01", "counted": true, "rowsBroken": 0, "bestChain": 1e12})",
          R"("daily": {"date": "2027-03-01", "counted": true, "rowsBroken": 0})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SavedGame::Parse(body + ", " + bad + "}", 8, 10, catalogue, reason));
        EXPECT_NE(reason.find("\"daily\""), std::string::npos) << reason;
    }
}

TEST_F(DailyGameTest, StreakAcrossPlayDates) {
    struct Play {
        const char* date;
        bool counts;
        int streak;   // after it
        int longest;  // after it
    };
    struct Case {
        const char* name;
        std::vector<Play> plays;
    };
    const Case cases[] = {
        {"consecutive days",
         {{"2027-02-27", true, 1, 1}, {"2027-02-28", true, 2, 2}, {"2027-03-01", true, 3, 3}}},
        {"a gap starts again",
         {{"2027-03-01", true, 1, 1}, {"2027-03-02", true, 2, 2}, {"2027-03-04", true, 1, 2}}},
        {"two games on one day",
         {{"2027-03-01", true, 1, 1}, {"2027-03-01", false, 1, 1}, {"2027-03-02", true, 2, 2}}},
        {"a clock set back",
         {{"2027-03-05", true, 1, 1},
          {"2027-03-04", false, 1, 1},
          {"2027-03-05", false, 1, 1},
          {"2027-03-06", true, 2, 2}}},
        {"across a year and a leap day",
         {{"2028-02-28", true, 1, 1}, {"2028-02-29", true, 2, 2}, {"2028-03-01", true, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp app;
        Engine::Prefs::DeleteAll();
        int score = 10;
        int counted = 0;
        for (const Play& p : c.plays) {
            SCOPED_TRACE(p.date);
            // As the game does it: the day is settled as the game begins, the score at its end.
            DailyRecords r = DailyRecords::Load();
            const bool counts = r.Begin(Day(p.date));
            EXPECT_EQ(counts, p.counts);
            r.Save();
            DailyGame::Ended({Day(p.date), counts, score, 0, 0, false});
            const DailyRecords after = DailyRecords::Load();
            EXPECT_EQ(after.streak, p.streak);
            EXPECT_EQ(after.longestStreak, p.longest);
            // Practice leaves the day's score as the counted game made it.
            if (p.counts) counted = score;
            EXPECT_EQ(after.dayScore, counted);
            EXPECT_EQ(after.bestScore, counted);
            score += 10;
        }
    }
}

TEST_F(DailyGameTest, CurrentStreakBreaksAfterADayUnplayed) {
    DailyRecords r;
    r.Begin(Day("2027-03-01"));
    r.Begin(Day("2027-03-02"));
    EXPECT_EQ(r.CurrentStreak(Day("2027-03-02")), 2);
    EXPECT_EQ(r.CurrentStreak(Day("2027-03-03")), 2);  // today's game may still come
    EXPECT_EQ(r.CurrentStreak(Day("2027-03-04")), 0);
    EXPECT_EQ(r.CurrentStreak(Day("2027-02-20")), 2);  // a clock set back breaks nothing
    EXPECT_EQ(r.longestStreak, 2);
}

TEST_F(DailyGameTest, TheDailyGameDealsTheDatesRowsAndCountsOncePerDay) {
    HeadlessApp app(InFolder(folder));
    DailyGame::Begin(today);
    Play play(app);
    ASSERT_TRUE(play.RunUntilIdle()) << app.Problems();
    ASSERT_TRUE(DailyGame::Running() && DailyGame::Running()->counted);
    // The opening took the first two rows; the preview and the rows after it are the date's.
    DailyRows::Source rows = DailyRows::Make(today, 8);
    rows.rows->Next();
    rows.rows->Next();
    std::string expected;
    for (const auto& row : rows.rows->Peek(4)) expected += BoardText::PrintRow(row) + "\n";
    std::string seen;
    for (const auto& row : play.logic->RowProvider().Peek(4))
        seen += BoardText::PrintRow(row) + "\n";
    EXPECT_EQ(seen, expected);

    const Statistics statsBefore = Statistics::Load();
    const int bestBefore = MyGame::GameManager::BEST_SCORE;
    play.level->EndGame();
    ASSERT_TRUE(DailyGame::LastResult());
    EXPECT_TRUE(DailyGame::LastResult()->counted);
    EXPECT_EQ(DailyRecords::Load().lastDay, today);
    // The endless game's statistics and best are its own.
    EXPECT_EQ(Statistics::Load().gamesPlayed, statsBefore.gamesPlayed);
    EXPECT_EQ(MyGame::GameManager::BEST_SCORE.Get(), bestBefore);

    // Again the same day: practice, the same rows.
    DailyGame::PlayToday();
    app.Step();
    play.Find();
    ASSERT_TRUE(play.RunUntilIdle()) << app.Problems();
    ASSERT_TRUE(DailyGame::Running());
    EXPECT_FALSE(DailyGame::Running()->counted);
    seen.clear();
    for (const auto& row : play.logic->RowProvider().Peek(4))
        seen += BoardText::PrintRow(row) + "\n";
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(DailyRecords::Load().streak, 1);
    EXPECT_TRUE(app.Problems().empty()) << app.Problems();
}

TEST_F(DailyGameTest, KilledAndResumedBesideTheKeptEndlessGame) {
    const fs::path endlessFile = folder / SavedGameFile::FileName;
    const fs::path dailyFile = folder / DailyGame::FileName;
    std::string endless, endlessBytes, daily;
    {
        HeadlessApp app(InFolder(folder));
        Play play(app);
        ASSERT_TRUE(play.RunUntilIdle()) << app.Problems();
        endless = play.Seen();
        endlessBytes = Read(endlessFile);
        ASSERT_FALSE(endlessBytes.empty());

        // The "Daily" button; the clock passes midnight during the game.
        today = Day("2027-03-01");
        DailyGame::PlayToday();
        app.Step();
        play.Find();
        ASSERT_TRUE(play.RunUntilIdle()) << app.Problems();
        today = Day("2027-03-02");
        daily = play.Seen();
        ASSERT_TRUE(fs::exists(dailyFile));
        EXPECT_EQ(Read(endlessFile), endlessBytes);  // the endless game waits untouched
        // Killed here: no leaving, no end of the game.
    }
    DailyGame::ResetForTests();
    {
        HeadlessApp app(InFolder(folder));
        Play play(app);
        ASSERT_TRUE(DailyGame::Running());
        EXPECT_EQ(DailyGame::Running()->date, Day("2027-03-01"));
        EXPECT_TRUE(DailyGame::Running()->counted);
        EXPECT_TRUE(app.World().FindObjectOfType<GameResume>()->Restored());
        EXPECT_EQ(play.Seen(), daily);
        ASSERT_TRUE(play.RunUntilIdle()) << app.Problems();

        // Finished after midnight: it is the game of the day it started.
        play.level->EndGame();
        EXPECT_FALSE(fs::exists(dailyFile));
        EXPECT_EQ(DailyRecords::Load().lastDay, Day("2027-03-01"));

        // "New game" from its game-over card: the endless game comes back as it was.
        GameResume::ForgetSavedGame();
        MyGame::GameManager::LoadScene("Main", false);
        app.Step();
        play.Find();
        EXPECT_FALSE(DailyGame::Running());
        EXPECT_TRUE(app.World().FindObjectOfType<GameResume>()->Restored());
        EXPECT_EQ(play.Seen(), endless);

        // The next day's daily game counts and goes on with the streak.
        DailyGame::PlayToday();
        app.Step();
        ASSERT_TRUE(DailyGame::Running());
        EXPECT_EQ(DailyGame::Running()->date, Day("2027-03-02"));
        EXPECT_TRUE(DailyGame::Running()->counted);
        EXPECT_EQ(DailyRecords::Load().streak, 2);
        EXPECT_TRUE(app.Problems().empty()) << app.Problems();
    }
}

TEST_F(DailyGameTest, ANewDailyGameTakesNoOtherDaysGameFromItsFile) {
    {
        HeadlessApp app(InFolder(folder));
        DailyGame::Begin(Day("2027-02-27"));
        Play play(app);
        ASSERT_TRUE(play.RunUntilIdle()) << app.Problems();
        ASSERT_TRUE(fs::exists(folder / DailyGame::FileName));
    }
    for (const char* date : {"2027-02-27", "2027-03-01"}) {
        SCOPED_TRACE(date);
        DailyGame::ResetForTests();
        HeadlessApp app(InFolder(folder));
        DailyGame::Begin(Day(date));
        Play play(app);
        const bool sameDay = std::string(date) == "2027-02-27";
        EXPECT_EQ(app.World().FindObjectOfType<GameResume>()->Restored(), sameDay);
        ASSERT_TRUE(play.RunUntilIdle()) << app.Problems();
        // The preview and the rows after it are the date's own.
        DailyRows::Source rows = DailyRows::Make(Day(date), 8);
        rows.rows->Next();
        rows.rows->Next();
        EXPECT_EQ(BoardText::PrintRow(play.logic->RowProvider().WaitingNextRow()),
                  BoardText::PrintRow(rows.rows->Next()));
        EXPECT_TRUE(app.Problems().empty()) << app.Problems();
    }
}

}  // namespace
