// One game from the first move to the loss and a continue, on the real play scene: score and
// best score, the filled board, the continue's clearing of the top rows, and what survives a
// restart of the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/pref_manager.h"
#include "play_fixture.h"
#include "presets/preset_value.h"
#include "routines/reusable_task.h"

using Engine::Subscription;
using GameTest::PlayScene;
using MyGame::GameManager;
using SlidefallTest::HeadlessApp;

namespace {

// Records the game's events in the order they are raised.
struct EventLog {
    // Declared first, since members are destroyed in reverse order: the lines outlive the
    // subscriptions whose handlers write to them.
    std::vector<std::string> lines;
    Subscription top, score, over, continued;
    // The handlers capture this object's address, so a log must stay where it was built. Copying
    // or moving it would leave them writing to the old one.
    EventLog() {
        top = Subscription(GameManager::TopScoreChanged, std::function<void(int)>([this](int v) {
                               lines.push_back("top " + std::to_string(v));
                           }));
        score = Subscription(LevelManager::OnScoreChanged, std::function<void(int)>([this](int v) {
                                 lines.push_back("score " + std::to_string(v));
                             }));
        over = Subscription(LevelManager::GameOver,
                            std::function<void()>([this] { lines.push_back("over"); }));
        continued = Subscription(LevelManager::GameContinued,
                                 std::function<void()>([this] { lines.push_back("continued"); }));
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

int ClipCount(HeadlessApp& app, const std::string& clip) {
    const auto clips = app.SoundClips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

using GameTest::kAlmostFull;

// The "5" dropped into the gap completes the bottom row, breaking the 3-wide shape first.
constexpr const char* kOneMoveFromABreak = R"(
    5.......
    333.1111
)";

TEST(GameFlowTest, BreakingAShapeScoresTwicePerCellAndRaisesTheBestFirst) {
    struct Case {
        int storedBest;
        std::vector<std::string> first;  // the first events of the turn
        int bestAfterFirst;
    };
    // The 3-wide shape breaks first and scores 3 x 2 = 6, then the single cell brings the total to
    // 8. A stored best of 4 is beaten by the 6, so "top 6" comes ahead of "score 6"; a stored 100
    // is not, so only scores appear.
    const Case cases[] = {{4, {"top 6", "score 6"}, 6}, {100, {"score 6", "score 8"}, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedBest);
        HeadlessApp app;
        // Stored before the scene is built, so the value is there when the game starts.
        Engine::Prefs::SetInt("BEST_SCORE", c.storedBest);
        PlayScene scene(app, kOneMoveFromABreak);
        // Created after the scene, so events raised while it was being set up are not in the list.
        EventLog log;
        // Three columns to the right takes the shape from column 0 to column 3, directly above the
        // gap.
        scene.Drag({0, 1}, 3);
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        // Guards the range below, which would run past the end of a shorter list.
        ASSERT_GE(log.lines.size(), c.first.size());
        EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + c.first.size()),
                  c.first);
        // The eight cells of the row give 8 x 2 = 16. It is a lower bound, because the rest of the
        // turn may score more.
        EXPECT_GE(scene.level->Score(), 16);  // 333, 5 and 1111
        EXPECT_EQ(GameManager::BEST_SCORE, std::max(c.storedBest, scene.level->Score()));
        // Skipped when the score passed the stored best, where "top" events are expected. The
        // search with rfind at position 0 matches the start of a line only.
        if (c.storedBest >= scene.level->Score()) {
            EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                    [](const std::string& l) { return l.rfind("top", 0) == 0; }),
                      0);
        }
    }
}

TEST(GameFlowTest, FilledBoardEndsTheGameWithInputOff) {
    HeadlessApp app;
    PlayScene scene(app, kAlmostFull);
    EventLog log;
    scene.Drag({2, 0}, 1);
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    EXPECT_EQ(scene.level->CurrentState(), LevelManager::State::GameOver);
    EXPECT_TRUE(scene.game->IsFilled());
    EXPECT_FALSE(scene.input->Active);
    EXPECT_TRUE(scene.input->Interactable);  // the turn has ended; Active alone keeps input off
    EXPECT_EQ(log.Count("over"), 1);
    EXPECT_EQ(ClipCount(app, "Audio/game_over"), 1);
    // Input stays off: a drag does nothing.
    const std::string before = scene.Print();
    scene.Drag({1, 1}, 2);
    // Gives a wrongly started turn the time to finish, so that it would show in the printed board.
    ASSERT_TRUE(scene.RunUntilIdle());
    EXPECT_EQ(scene.Print(), before);
    EXPECT_EQ(scene.input->DraggingShape(), nullptr);
}

TEST(GameFlowTest, ContinueTwiceContinuesOnce) {
    HeadlessApp app;
    PlayScene scene(app, kAlmostFull);
    scene.Drag({2, 0}, 1);
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    ASSERT_EQ(scene.level->CurrentState(), LevelManager::State::GameOver);
    // Starts after the loss, so it holds only what the two continue calls raise.
    EventLog log;
    scene.level->ContinueTheGame();
    // The first call has already put the game back to Playing, so this one must change nothing and
    // raise no second event.
    scene.level->ContinueTheGame();
    EXPECT_EQ(log.Count("continued"), 1);
    // State, Active and the filled flag are checked before a frame has run: they must be back when
    // the call returns. Interactable is checked only once the board is idle.
    EXPECT_EQ(scene.level->CurrentState(), LevelManager::State::Playing);
    EXPECT_TRUE(scene.input->Active);
    EXPECT_FALSE(scene.game->IsFilled());
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    EXPECT_TRUE(scene.input->Interactable);
    EXPECT_FALSE(scene.logic->HasFilled());
}

TEST(GameFlowTest, ContinueClearsTheTopRowsWithoutScoring) {
    HeadlessApp app;
    // Every row holds a shape; with the shipped CONTINUE_CLEAR_ROWS of 4 a continue empties the
    // top five rows (9 to 5) and keeps row 4 and everything below it.
    PlayScene scene(app, GameTest::kStaircaseBoard);
    // The rows expected below follow from this preset and from the board's height, so a change to
    // either stops the test here instead of failing row by row.
    ASSERT_EQ(Vantrel::Presets::PresetValue<float>("CONTINUE_CLEAR_ROWS", 4, false).Value(), 4.0f);
    ASSERT_EQ(scene.board->Rows(), 10);
    EventLog log;
    // Ends the game directly, so the staircase board stays untouched by any move until the
    // continue clears it.
    scene.level->EndGame();
    scene.level->ContinueTheGame();
    // No frame has run since the continue, so the rows must be emptied within the call itself.
    for (int y : {9, 8, 7, 6, 5})
        EXPECT_FALSE(scene.shapes->Grid().IsRowOccupied(y)) << "row " << y;
    for (int y : {4, 3, 2, 1, 0}) EXPECT_TRUE(scene.shapes->Grid().IsRowOccupied(y)) << "row " << y;
    // Gives a score raised one frame late the chance to reach the log before it is searched.
    app.Step();
    for (const std::string& line : log.lines) EXPECT_NE(line.rfind("score", 0), 0u) << line;
    EXPECT_EQ(scene.level->Score(), 0);
}

// A fill animation that only counts what it is asked to do.
class CountingTask : public ReusableTask {
  public:
    int runs = 0, clears = 0;
    Engine::Routine Run() override {
        ++runs;
        // Makes the function a coroutine, which its return type needs, and ends the animation
        // without waiting for a frame.
        co_return;
    }
    void Clear() override { ++clears; }
};

TEST(GameFlowTest, FilledReportedTwiceEndsTheGameOnceButAnimatesTwice) {
    HeadlessApp app;
    PlayScene scene(app, "1.......");
    auto* task = scene.board->Owner().AddComponent<CountingTask>();
    scene.game->SetFillAnimator(task);
    int filled = 0;
    Subscription sub(scene.game->Filled, std::function<void()>([&] { ++filled; }));
    EventLog log;
    // Raised by hand, twice and without a real loss, to imitate a duplicate report. The game
    // passes on the first alone, yet the animation and the sound run for both.
    scene.logic->Filled.Invoke();
    scene.logic->Filled.Invoke();
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(log.Count("over"), 1);
    EXPECT_EQ(task->runs, 2);
    EXPECT_EQ(ClipCount(app, "Audio/game_over"), 2);
    scene.level->ContinueTheGame();
    // One continue clears the animation once, although it had been run twice.
    EXPECT_EQ(task->clears, 1);
}

TEST(GameFlowTest, BestScoreSurvivesARestartOfTheApp) {
    // Both apps get this folder, the only thing handed from the first to the second besides the
    // expected number.
    const auto folder = SlidefallTest::MakeTempFolder("slidefall-best");
    int best = 0;
    {
        HeadlessApp::Options options;
        options.prefsFolder = folder;
        HeadlessApp app(options);
        PlayScene scene(app, kOneMoveFromABreak);
        scene.Drag({0, 1}, 3);
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        best = GameManager::BEST_SCORE;
        // Without a real score the comparison after the restart could pass on zero.
        ASSERT_GE(best, 16);
    }
    {
        HeadlessApp::Options options;
        options.prefsFolder = folder;
        HeadlessApp app(options);
        EXPECT_EQ(GameManager::BEST_SCORE, best);
        // A lower score never lowers it.
        GameManager::BEST_SCORE = best - 1;
        EXPECT_EQ(GameManager::BEST_SCORE, best);
    }
    // Removed only after both apps have gone out of scope, as they store their preferences there.
    std::filesystem::remove_all(folder);
}

TEST(GameFlowTest, RestartingReloadsAFreshGameAndKeepsOneGameManager) {
    HeadlessApp app;
    PlayScene scene(app, kOneMoveFromABreak);
    EXPECT_EQ(Engine::Application::targetFrameRate, 60);
    scene.Drag({0, 1}, 3);
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    // Makes the later check for zero meaningful: the old game did have points to lose.
    ASSERT_GT(scene.level->Score(), 0);
    // A Ref, not the pointer: the fresh manager may be allocated where the old one was.
    Engine::Ref<LevelManager> old(scene.level);
    GameManager::LoadGame(true);  // no loading screen is registered: loads at once
    // The load asked for above takes effect during this frame, so the new level manager can be
    // fetched only afterwards.
    app.Step();
    LevelManager* fresh = LevelManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(old) << "the old game's level manager outlived the reload";
    EXPECT_EQ(fresh->Score(), 0);
    EXPECT_EQ(fresh->CurrentState(), LevelManager::State::Playing);
    // Counts across the whole world, so a second manager brought in by the reloaded scene would
    // show as 2.
    EXPECT_EQ(app.World().FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(app.World().Scenes().ActiveScene()->Name(), "Main");
}

TEST(GameFlowTest, LoadingScreenHookLoadsWhenItIsShown) {
    HeadlessApp app;
    PlayScene scene(app);
    std::function<void()> pending;
    // The hook keeps the load callback instead of running it, and returns true to take the loading
    // over. The three frames below therefore pass with the old level still in place.
    GameManager::SetLoadingScreenHook([&](std::function<void()> load) {
        pending = std::move(load);
        return true;
    });
    Engine::Ref<LevelManager> old(scene.level);
    GameManager::LoadGame(true);
    app.Step(3);
    EXPECT_EQ(LevelManager::Instance(), old.Get());  // still showing the loading screen
    ASSERT_TRUE(pending);
    // Running the callback only requests the load; the scene is replaced in the Step that follows.
    pending();
    app.Step();
    EXPECT_FALSE(old);
    EXPECT_NE(LevelManager::Instance(), nullptr);
    // The hook is shared by the whole program and refers to the local variable above, so it must
    // be removed before that variable goes away.
    GameManager::SetLoadingScreenHook(nullptr);
}

TEST(GameFlowTest, PrefManagerLongsReadZeroForTextThatIsNotANumber) {
    HeadlessApp app;
    struct Case {
        const char* stored;  // nullptr: absent
        std::int64_t expected;
    };
    // The fallback 42 counts only when the key is absent; text that cannot be read gives 0. The
    // smallest 64-bit value still fits, while 9223372036854775808 is one above the largest and
    // reads as 0 instead of being clamped. "12x" shows that the whole text must be a number.
    const Case cases[] = {{nullptr, 42},
                          {"123", 123},
                          {"-9223372036854775808", INT64_MIN},
                          {"9223372036854775808", 0},
                          {"12x", 0},
                          {"", 0},
                          {"abc", 0},
                          {"+7", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // Empties the store for each row, so that no earlier value can stand in for an absent or
        // unreadable one.
        Engine::Prefs::DeleteAll();
        if (c.stored) Engine::Prefs::SetString("K", c.stored);
        EXPECT_EQ(PrefManager::GetLong("K", 42), c.expected);
    }
    PrefManager::SetLong("K", -5);
    EXPECT_EQ(PrefManager::GetLong("K"), -5);
    PrefManager::SetBool("B", true);
    EXPECT_TRUE(PrefManager::GetBool("B"));
    Engine::Prefs::SetInt("B", 2);
    // The key is present, so the fallback of true is not used, and a stored 2 does not count as
    // true.
    EXPECT_FALSE(PrefManager::GetBool("B", true));
}

}  // namespace
