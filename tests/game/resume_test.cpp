// The saved game on the real play scene: a restart restores the game as it was (shapes on their
// tiles, score, best, preview, the rows to come, input on); a finished or abandoned game is
// forgotten; a damaged or inconsistent save gives a new game, one error naming the file, and
// leaves the best score alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_next_shape_viewer.h"
#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "board/board_tile.h"
#include "board/shape.h"
#include "board/shape_infos.h"
#include "engine/prefs/forwarding_file_system.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "game/board_input_controller.h"
#include "game/game_manager.h"
#include "game/game_resume.h"
#include "game/level_manager.h"
#include "game/saved_game.h"
#include "game/saved_game_file.h"
#include "game/statistics.h"
#include "play_fixture.h"
#include "screens/game_play_panel.h"
#include "small_saved_game.h"
#include "support/headless_app.h"

using MyGame::GameManager;
using SlidefallTest::HeadlessApp;

namespace {

namespace fs = std::filesystem;

// Everything a restored game has to show again.
struct Seen {
    std::string board;
    int score = 0;
    std::vector<ShapeRowProvider::Piece> preview;
    std::vector<std::vector<ShapeRowProvider::Piece>> nextRows;
    bool operator==(const Seen&) const = default;
};

std::vector<ShapeRowProvider::Piece> Pieces(const ShapeRowProvider::Row& row) {
    return {row.begin(), row.end()};
}

Seen SeenOn(BoardLogicController& logic, const LevelManager& level) {
    Seen s;
    s.board = BoardText::Print(logic.ShapeController()->Grid());
    s.score = level.Score();
    s.preview = Pieces(logic.RowProvider().WaitingNextRow());
    for (const auto& row : logic.RowProvider().Peek(3)) s.nextRows.push_back(Pieces(row));
    return s;
}

// The real play scene in a preferences folder that outlives each app.
struct Game {
    HeadlessApp app;
    LevelManager* level = nullptr;
    BoardLogicController* logic = nullptr;
    GameResume* resume = nullptr;

    explicit Game(const fs::path& folder, bool threadedWrites = false)
        : app(Options(folder, threadedWrites)) {
        app.LoadScene("Main");
        level = LevelManager::Instance();
        logic = level->GetBoardLogicController();
        resume = app.World().FindObjectOfType<GameResume>();
    }
    static HeadlessApp::Options Options(const fs::path& folder, bool threadedWrites = false) {
        HeadlessApp::Options o;
        o.prefsFolder = folder;
        o.threadedWrites = threadedWrites;
        return o;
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
    Seen Now() { return SeenOn(*logic, *level); }
};

fs::path GameFile(const fs::path& folder) {
    return folder / SavedGameFile::FileName;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

using GameTest::SmallGame;

TEST(ResumeTest, RestartRestoresTheGameAsItWasWithInputOn) {
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
    Seen before;
    int best = 0;
    {
        // A game with a score: a row broken by the player's move.
        HeadlessApp app(Game::Options(folder));
        GameTest::PlayScene scene(app, GameTest::kOneRowBreak);
        scene.Drag({0, 1}, 3);
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        ASSERT_TRUE(fs::exists(GameFile(folder)));  // the turn was saved
        ASSERT_EQ(scene.level->Score(), 16);
        before = SeenOn(*scene.logic, *scene.level);
        best = GameManager::BEST_SCORE;
    }
    Game game(folder);
    EXPECT_TRUE(game.resume->Restored());
    EXPECT_EQ(game.Now(), before);
    EXPECT_EQ(GameManager::BEST_SCORE.Get(), best);
    auto* input = game.level->GetBoardInputController();
    EXPECT_TRUE(input->Active && input->Interactable);
    EXPECT_EQ(game.level->CurrentState(), LevelManager::State::Playing);
    game.app.Step(2);
    // No opening rows rose over the restored board, and every shape sits on its tile.
    EXPECT_EQ(game.Now(), before);
    Board* board = game.logic->GetBoard();
    for (Shape* s : game.logic->ShapeController()->Shapes()) {
        const auto at = s->transform().Position();
        const auto tile = (*board)[s->Coordinate()]->transform().Position();
        EXPECT_NEAR(at.x, tile.x, 1e-4f);
        EXPECT_NEAR(at.y, tile.y, 1e-4f);
    }
    auto* preview = game.app.World().FindObjectOfType<BoardNextShapeViewer>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Pieces(preview->Row()), before.preview);
    auto* play = game.app.World().FindObjectOfType<MyGame::GamePlayPanel>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->_txtScore->GetText(), std::to_string(before.score));
    EXPECT_EQ(play->_txtBestScore->GetText(), std::to_string(best));
    EXPECT_TRUE(game.app.Problems().empty()) << game.app.Problems();
    fs::remove_all(folder);
}

TEST(ResumeTest, AFinishedOrAbandonedGameIsForgotten) {
    struct Case {
        const char* name;
        void (*end)(Game&);
    };
    const Case cases[] = {
        {"game over", [](Game& g) { g.level->EndGame(); }},
        {"new game from the pause card", [](Game&) { GameManager::LoadGame(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
        {
            Game game(folder);
            ASSERT_TRUE(game.RunUntilIdle()) << game.app.Problems();
            ASSERT_TRUE(fs::exists(GameFile(folder)));
            c.end(game);
            EXPECT_FALSE(fs::exists(GameFile(folder)));
            // The abandoned game's own turns write nothing any more.
            game.app.Step(3);
        }
        Game next(folder);
        EXPECT_FALSE(next.resume->Restored());
        fs::remove_all(folder);
    }
}

TEST(ResumeTest, FocusLossSavesBetweenTurnsAndMidTurnKeepsTheTurnBefore) {
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
    Game game(folder);
    ASSERT_TRUE(game.RunUntilIdle()) << game.app.Problems();
    game.app.Platform().SetFocus(false);
    game.app.Step();
    // On disk before the frame ends: the app may be ended in the background at any moment.
    EXPECT_EQ(Read(GameFile(folder)), game.resume->Capture()->ToJson());
    const std::string saved = Read(GameFile(folder));
    game.app.Platform().SetFocus(true);
    game.app.Step();
    // Mid-turn the board is half-way: nothing is written, the save of the turn before stands.
    // (Caught once the new row has been drawn, so that a save now would differ.)
    const ShapeRowProvider::Row waiting = game.logic->RowProvider().WaitingNextRow();
    game.logic->StartRoutine(game.logic->ProcessAfterMove());
    ASSERT_TRUE(game.app.RunUntil(
        [&] { return !game.logic->RowProvider().WaitingNextRow().SameAs(waiting); }));
    ASSERT_TRUE(game.logic->Processing());
    game.app.Platform().SetFocus(false);
    game.app.Step();
    EXPECT_EQ(Read(GameFile(folder)), saved);
    fs::remove_all(folder);
}

// The real file system on a slow disk whose writes of the saved game can be made to fail.
class SlowDisk final : public Engine::ForwardingPrefsFileSystem {
  public:
    std::atomic<bool> failGameWrites{false};

    std::error_code WriteTemp(const fs::path& target, std::string_view bytes,
                              fs::path& temp) override {
        if (failGameWrites && target.filename() == SavedGameFile::FileName)
            return std::make_error_code(std::errc::no_space_on_device);
        return Real().WriteTemp(target, bytes, temp);
    }
    std::error_code FsyncFile(const fs::path& temp) override {
        // A phone's flash: a frame that did not wait for the writer ends long before this.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return Real().FsyncFile(temp);
    }
};

TEST(ResumeTest, FocusLossWritesWhatTheLastTurnCouldNotBeforeItsFrameEnds) {
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
    auto disk = std::make_shared<SlowDisk>();
    Engine::Prefs::SetFileSystem(disk);
    {
        Game game(folder, true);
        ASSERT_TRUE(game.RunUntilIdle()) << game.app.Problems();
        Engine::Prefs::Flush();
        const std::string opening = Read(GameFile(folder));
        ASSERT_FALSE(opening.empty());
        // A turn whose save fails (the disk was full for a moment): the focus-loss save is the
        // only one that can put it on disk.
        disk->failGameWrites = true;
        game.logic->StartRoutine(game.logic->ProcessAfterMove());
        ASSERT_TRUE(game.RunUntilIdle()) << game.app.Problems();
        Engine::Prefs::Flush();
        ASSERT_EQ(Read(GameFile(folder)), opening);
        ASSERT_NE(game.resume->Capture()->ToJson(), opening);
        disk->failGameWrites = false;
        game.app.Logs().Clear();  // the failed save was reported, as it should be

        game.app.Platform().SetFocus(false);
        game.app.Step();
        // On disk when the frame that lost the focus ends, though the writer is on its thread.
        EXPECT_EQ(Read(GameFile(folder)), game.resume->Capture()->ToJson()) << game.app.Problems();
    }
    Engine::Prefs::SetFileSystem(nullptr);
    fs::remove_all(folder);
}

// A save folder that reads but takes no writes (mounted read-only), and one replaced by a file.
class ReadOnlyDisk final : public Engine::ForwardingPrefsFileSystem {
  public:
    std::error_code WriteTemp(const fs::path&, std::string_view, fs::path& temp) override {
        temp.clear();
        return Refused();
    }
    std::error_code FsyncFile(const fs::path&) override { return Refused(); }
    std::error_code Rename(const fs::path&, const fs::path&) override { return Refused(); }
    std::error_code MoveNoReplace(const fs::path&, const fs::path&) override { return Refused(); }
    std::error_code Remove(const fs::path&) override { return Refused(); }
    void RemoveStaleTemps(const fs::path&) override {}

  private:
    static std::error_code Refused() {
        return std::make_error_code(std::errc::read_only_file_system);
    }
};

TEST(ResumeTest, AGameThatCannotBeDeletedIsNotRestoredAgainAndEachFailureIsToldOnce) {
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
    Write(GameFile(folder), SmallGame().ToJson());
    Engine::Prefs::SetFileSystem(std::make_shared<ReadOnlyDisk>());
    {
        HeadlessApp app(Game::Options(folder));
        app.LoadScene("Main");
        ASSERT_TRUE(app.World().FindObjectOfType<GameResume>()->Restored());
        for (int game = 0; game < 4; ++game) {
            SCOPED_TRACE("game " + std::to_string(game));
            LevelManager::Instance()->EndGame();
            app.Step();
            // A new game from the game-over card: the lost game stays on disk, and stays lost.
            GameManager::LoadScene("Main", false);
            app.Step(2);
            auto* resume = app.World().FindObjectOfType<GameResume>();
            ASSERT_NE(resume, nullptr);
            EXPECT_FALSE(resume->Restored());
            EXPECT_EQ(LevelManager::Instance()->CurrentState(), LevelManager::State::Playing);
            app.Step(120);
        }
        int deletes = 0, saves = 0;
        for (const auto& e : app.Logs().Messages(Engine::LogLevel::Error)) {
            deletes += e.find("Could not delete the saved game") != std::string::npos;
            saves += e.find("Could not save the game") != std::string::npos;
        }
        EXPECT_EQ(deletes, 1) << app.Problems();
        EXPECT_EQ(saves, 1) << app.Problems();
    }
    Engine::Prefs::SetFileSystem(nullptr);
    EXPECT_EQ(Read(GameFile(folder)), SmallGame().ToJson()) << "nothing was written";

    // A save folder replaced by a file: said as such, not as a damaged save.
    const fs::path file = SlidefallTest::MakeTempFolder("slidefall-resume") / "not-a-folder";
    Write(file, "x");
    {
        HeadlessApp::Options o;
        o.prefsFolder = folder;
        HeadlessApp app(o);
        SavedGameFile saved(file / SavedGameFile::FileName);
        EXPECT_FALSE(saved.Load(8, 10, *ShapeInfos::Default()));
        const auto errors = app.Logs().Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << app.Problems();
        EXPECT_NE(errors[0].find("is not a folder"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("damaged"), std::string::npos) << errors[0];
    }
    fs::remove_all(file.parent_path());
    fs::remove_all(folder);
}

// A continued game, killed and restored, is still the continued game: it cannot be continued
// again, and its end replaces the score it was counted with instead of counting a second game.
TEST(ResumeTest, ARestoredContinuedGameKeepsItsContinueAndCountsOnce) {
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
    {
        HeadlessApp app(Game::Options(folder));
        Statistics counted;
        counted.AddGame(10);
        counted.AddGame(20);  // the continued game, counted when it first ended
        counted.Save();
    }
    SavedGame continued = SmallGame();
    continued.continueUsed = true;
    Write(GameFile(folder), continued.ToJson());
    {
        Game game(folder);
        ASSERT_TRUE(game.resume->Restored());
        EXPECT_TRUE(game.level->ContinueUsed());
        game.level->EndGame();
        game.app.Step();
        const Statistics s = Statistics::Load();
        EXPECT_EQ(s.gamesPlayed, 2);
        EXPECT_EQ(s.lastScores, (std::vector<int>{10, 24}));
    }
    fs::remove_all(folder);
}

// Killed in the middle of a turn that broke a row, the game comes back before the move: the stored
// best must be that moment's too, not the score of the move the restore undoes.
TEST(ResumeTest, MidTurnTheStoredBestIsTheOneOfTheSavedGame) {
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
    auto storedBest = [&] {
        return Engine::PrefsStore(folder / Engine::Prefs::FileName)
            .GetInt(GameManager::BestScoreKey, -1);
    };
    HeadlessApp app(Game::Options(folder));
    GameManager::BEST_SCORE = 5;
    GameTest::PlayScene scene(app, GameTest::kOneRowBreak);
    scene.Drag({0, 1}, 3);
    // A frame after the break, the turn still under way: what a kill now leaves on disk.
    ASSERT_TRUE(app.RunUntil([&] { return scene.level->Score() > 0; }));
    app.Step();
    ASSERT_TRUE(scene.logic->Processing());
    EXPECT_EQ(storedBest(), 5);
    EXPECT_EQ(GameManager::BEST_SCORE.Get(), 16) << "the header shows the new best at once";
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    // At the turn's end both go, the best first.
    EXPECT_EQ(storedBest(), 16);
    EXPECT_NE(Read(GameFile(folder)).find("\"score\":16"), std::string::npos);
    fs::remove_all(folder);
}

TEST(ResumeTest, DamagedSavesGiveANewGameOneErrorAndKeepTheBestScore) {
    const std::string good = SmallGame().ToJson();
    auto with = [](auto change) {
        SavedGame g = SmallGame();
        change(g);
        return g.ToJson();
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // a part of the logged reason
    };
    std::string newer = good;
    newer.replace(newer.find("\"version\":1"), 11, "\"version\":2");
    const std::vector<Case> cases = {
        {"empty", "", "not valid JSON"},
        {"truncated after one byte", good.substr(0, 1), "not valid JSON"},
        {"truncated in the middle", good.substr(0, good.size() / 2), "not valid JSON"},
        {"truncated before the end", good.substr(0, good.size() - 3), "not valid JSON"},
        {"garbage", std::string("\x00\xff\x13garbage", 10), "not valid JSON"},
        {"oversize", good + std::string(SavedGameFile::MaxFileBytes, ' '), "cannot be read"},
        {"another file", R"({"format": "slidefall-prefs", "version": 1, "entries": {}})", "format"},
        {"newer version", newer, "version 2 is newer"},
        {"overlapping shapes", with([](SavedGame& g) {
             g.shapes.push_back({{2, 3}, 1, 0});
         }),
         "overlaps"},
        {"shape off the board", with([](SavedGame& g) {
             g.shapes.push_back({{3, 2}, 6, 5});
         }),
         "off the"},
        {"shape above the board", with([](SavedGame& g) {
             g.shapes.push_back({{1, 2}, 0, 10});
         }),
         "off the"},
        {"full row", with([](SavedGame& g) {
             g.shapes.push_back({{3, 3}, 5, 0});
             g.shapes[1].x = 3;  // 3 + 2 + 3 cells: row 0 is full
         }),
         "row 0 is full"},
        {"colour outside the catalogue", with([](SavedGame& g) { g.shapes[0].info.color = 9; }),
         "catalogue lacks"},
        {"grey shape", with([](SavedGame& g) { g.shapes[0].info.color = 0; }), "catalogue lacks"},
        {"size outside the catalogue", with([](SavedGame& g) { g.shapes[0].info.size = 5; }),
         "catalogue lacks"},
        {"next row with a hole", with([](SavedGame& g) { g.next[2].x = 4; }),
         "next row has a piece at column 4"},
        {"next row too wide", with([](SavedGame& g) { g.next[3].info.size = 2; }), "wide"},
        {"zero random state", with([](SavedGame& g) { g.random = {}; }), "zero"},
        {"other board size", with([](SavedGame& g) { g.columns = 9; }), "9x10 board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
        {
            HeadlessApp app(Game::Options(folder));
            GameManager::BEST_SCORE = 77;
        }
        Write(GameFile(folder), c.bytes);
        {
            Game game(folder);
            EXPECT_FALSE(game.resume->Restored());
            const auto errors = game.app.Logs().Messages(Engine::LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u) << game.app.Problems();
            EXPECT_NE(errors[0].find(GameFile(folder).string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
            // Moved aside, untouched, out of the next start's way.
            EXPECT_FALSE(fs::exists(GameFile(folder)));
            EXPECT_EQ(Read(folder / (std::string(SavedGameFile::FileName) + ".corrupt")), c.bytes);
            // A new game: the opening rows rise and are played as usual.
            ASSERT_TRUE(game.RunUntilIdle()) << game.app.Problems();
            EXPECT_EQ(GameManager::BEST_SCORE.Get(), 77);
            EXPECT_EQ(game.app.Logs().Messages(Engine::LogLevel::Error).size(), 1u);
        }
        {
            // Reported once: the next start finds the new game's save, not the damaged file.
            Game again(folder);
            EXPECT_TRUE(again.app.Logs().Messages(Engine::LogLevel::Error).empty())
                << again.app.Problems();
        }
        fs::remove_all(folder);
    }
}

TEST(ResumeTest, TheSmallGameItselfIsTakenAsWritten) {
    // The base of the damaged table must be a good save, or the table shows nothing.
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume");
    Write(GameFile(folder), SmallGame().ToJson());
    Game game(folder);
    ASSERT_TRUE(game.resume->Restored()) << game.app.Problems();
    EXPECT_EQ(game.level->Score(), 24);
    EXPECT_EQ(game.Now().board.substr(game.Now().board.size() - 18), "....2...\n111.RR..\n");
    fs::remove_all(folder);
}

}  // namespace
