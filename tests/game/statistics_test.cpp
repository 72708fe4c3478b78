// The statistics after a scripted series of games on the real play scene equal the figures
// counted by hand from the boards; a reset clears them and nothing else; the stored form reads
// back and refuses what it did not write.
#include "game/statistics.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "board/board_logic_controller.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/game_manager.h"
#include "game/pref_manager.h"
#include "play_fixture.h"

using GameTest::PlayScene;
using MyGame::GameManager;
using SlidefallTest::HeadlessApp;

namespace {

using GameTest::kOneRowBreak;
using GameTest::kRainbowBreak;

// Plays one move on a fresh play scene and waits for the turn to end.
int PlayOneMove(HeadlessApp& app, const char* board, Engine::Vector2Int from, int columns) {
    PlayScene scene(app, board);
    scene.Drag(from, static_cast<float>(columns));
    EXPECT_TRUE(scene.RunUntilIdle()) << app.Problems();
    const int score = scene.level->Score();
    scene.level->EndGame();
    app.Step();
    return score;
}

TEST(StatisticsTest, AScriptedSeriesOfGamesGivesTheHandCountedFigures) {
    HeadlessApp app;
    EXPECT_EQ(Statistics::Load(), Statistics{});

    EXPECT_EQ(PlayOneMove(app, kOneRowBreak, {0, 1}, 3), 16);
    EXPECT_EQ(PlayOneMove(app, kRainbowBreak, {0, 2}, 3), 24);
    {
        // Lost without a move, continued, and lost again: one game, counted with its last score.
        PlayScene scene(app, "");
        scene.level->EndGame();
        scene.level->ContinueTheGame();
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        scene.level->EndGame();
        app.Step();
    }

    const Statistics s = Statistics::Load();
    EXPECT_EQ(s.gamesPlayed, 3);
    EXPECT_EQ(s.rowsBroken, 2);
    EXPECT_EQ(s.bestChain, 1);
    EXPECT_EQ(s.rainbowChains, 1);
    EXPECT_EQ(s.bestScore, 24);
    EXPECT_EQ(s.lastScores, (std::vector<int>{16, 24, 0}));
    EXPECT_DOUBLE_EQ(s.AverageOfLastScores(), 40.0 / 3.0);
    // Played time is the game clock of the frames in play, never more than the frames ran.
    const double ran = static_cast<double>(Engine::Time::frameCount) / 60.0;
    EXPECT_GT(s.playSeconds, 0.1);
    EXPECT_LE(s.playSeconds, ran + 1e-3);
}

TEST(StatisticsTest, ResetClearsTheStatisticsAndNothingElse) {
    HeadlessApp app;
    PlayOneMove(app, kOneRowBreak, {0, 1}, 3);
    GameManager::BEST_SCORE = 99;
    PrefManager::SetInt("Rated", 1);
    ASSERT_GT(Statistics::Load().gamesPlayed, 0);
    const int gameCount = GameManager::TOTAL_GAME_COUNT;

    Statistics::Reset();
    Statistics zeros;
    zeros.wasReset = true;
    EXPECT_EQ(Statistics::Load(), zeros);
    for (const char* key :
         {Statistics::GamesPlayedKey, Statistics::RowsBrokenKey, Statistics::BestChainKey,
          Statistics::RainbowChainsKey, Statistics::BestScoreKey, Statistics::LastScoresKey,
          Statistics::PlaySecondsKey})
        EXPECT_FALSE(Engine::Prefs::HasKey(key)) << key;
    EXPECT_EQ(GameManager::BEST_SCORE.Get(), 99);
    EXPECT_EQ(GameManager::TOTAL_GAME_COUNT.Get(), gameCount);
    EXPECT_EQ(PrefManager::GetInt("Rated"), 1);
}

TEST(StatisticsTest, TheLastScoresKeepTwentyAndAForeignListStartsAfresh) {
    HeadlessApp app;
    Statistics s;
    for (int i = 1; i <= 25; ++i) s.AddGame(i);
    s.Save();
    const Statistics back = Statistics::Load();
    EXPECT_EQ(back, s);
    ASSERT_EQ(back.lastScores.size(), 20u);
    EXPECT_EQ(back.lastScores.front(), 6);
    EXPECT_DOUBLE_EQ(back.AverageOfLastScores(), 15.5);
    EXPECT_EQ(back.gamesPlayed, 25);

    for (const char* foreign : {"1,,2", "1;2", "-4", "x", "3,"}) {
        SCOPED_TRACE(foreign);
        Engine::Prefs::SetString(Statistics::LastScoresKey, foreign);
        EXPECT_TRUE(Statistics::Load().lastScores.empty());
    }
}

// The best chain is the longest turn's, not the last one's, and never lowers the stored one.
TEST(StatisticsTest, TheBestChainIsTheLongestTurnsAndNeverDrops) {
    HeadlessApp app;
    Engine::Prefs::SetInt(Statistics::BestChainKey, 4);
    {
        PlayScene scene(app, "");
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        BoardLogicController& logic = *scene.logic;
        for (int waves : {3, 1, 0}) {
            for (int w = 0; w < waves; ++w) logic.WaveBroke.Invoke(1, false);
            logic.TurnEnded.Invoke();
        }
        scene.level->EndGame();
        app.Step();
    }
    EXPECT_EQ(Statistics::Load().bestChain, 4);
    Engine::Prefs::SetInt(Statistics::BestChainKey, 2);
    {
        PlayScene scene(app, "");
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        for (int waves : {3, 1}) {
            for (int w = 0; w < waves; ++w) scene.logic->WaveBroke.Invoke(1, false);
            scene.logic->TurnEnded.Invoke();
        }
        scene.level->EndGame();
        app.Step();
    }
    EXPECT_EQ(Statistics::Load().bestChain, 3);
}

// Stored figures a game cannot reach are kept within range on load with one message each, counts
// stop at their top instead of wrapping below zero, and a best score stored as text is taken from
// the backup.
TEST(StatisticsTest, StoredFiguresOutOfRangeAreClampedOnceAndCountsSaturate) {
    struct Case {
        const char* key;
        int stored;
        int loaded;
    };
    const Case cases[] = {
        {Statistics::GamesPlayedKey, INT_MAX, Statistics::MaxCount},
        {Statistics::RowsBrokenKey, INT_MAX - 3, Statistics::MaxCount},
        {Statistics::RainbowChainsKey, -5, 0},
        {Statistics::BestChainKey, -1, 0},
        {Statistics::BestScoreKey, INT_MIN, 0},
    };
    HeadlessApp app;
    for (const Case& c : cases) Engine::Prefs::SetInt(c.key, c.stored);
    Statistics s = Statistics::Load();
    EXPECT_EQ(s.gamesPlayed, Statistics::MaxCount);
    EXPECT_EQ(s.rowsBroken, Statistics::MaxCount);
    EXPECT_EQ(s.rainbowChains, 0);
    EXPECT_EQ(s.bestChain, 0);
    EXPECT_EQ(s.bestScore, 0);
    Statistics::Load();  // the same values again: no more messages
    EXPECT_EQ(app.Logs().Messages(Engine::LogLevel::Error).size(), std::size(cases))
        << app.Problems();
    s.AddGame(10);
    EXPECT_EQ(s.gamesPlayed, Statistics::MaxCount);
    EXPECT_EQ(Statistics::CountUp(Statistics::MaxCount - 1, INT_MAX), Statistics::MaxCount);
    EXPECT_EQ(Statistics::CountUp(3, 4), 7);
}

TEST(StatisticsTest, ABestScoreStoredAsTextIsTakenFromTheBackup) {
    const auto folder = SlidefallTest::MakeTempFolder("slidefall-stats");
    HeadlessApp::Options options;
    options.prefsFolder = folder;
    {
        HeadlessApp app(options);
        GameManager::BEST_SCORE = 420;
    }
    {
        HeadlessApp app(options);  // its first save copies the file of the run before to .bak
        Engine::Prefs::SetString(MyGame::GameManager::BestScoreKey, "420");
    }
    HeadlessApp app(options);
    EXPECT_EQ(GameManager::BEST_SCORE.Get(), 420);
    EXPECT_EQ(GameManager::BEST_SCORE.Get(), 420);
    EXPECT_EQ(app.Logs().Messages(Engine::LogLevel::Error).size(), 1u) << app.Problems();
}

}  // namespace
