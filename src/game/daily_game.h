// Which game the play scene holds: the endless game (the default) or the daily game of a date.
// A daily game keeps its own saved game (daily-game.json beside the preferences), so an endless
// game in play waits untouched in its own file and comes back when the daily game is left; at
// start-up a daily game still in its file is the game in play, as it was when the app was ended.
// The date is fixed when the daily game begins: one started before midnight UTC and finished
// after it is the game of the day it started.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "board/daily_date.h"
#include "game/daily_save.h"

class BoardLogicController;
class LevelManager;

class DailyGame {
  public:
    // The daily game in play (or about to be, at the next load of the play scene).
    struct Session {
        DailyDate date;
        bool counted = false;  // the day's counted game; otherwise practice
        bool decided = false;  // counted was settled (at the play scene's creation)
    };
    // The result of the daily game that ended last in this process, for its game-over card.
    struct Result {
        DailyDate date;
        bool counted = false;
        int score = 0;
        int rowsBroken = 0;
        int bestChain = 0;
        bool continueUsed = false;
    };

    // The file name of the daily game's save, inside the preferences folder.
    static constexpr const char* FileName = "daily-game.json";

    // The UTC date a new daily game takes; tests replace it (a clock set back, midnight).
    static inline std::function<DailyDate()> Today = [] { return DailyDate::TodayUtc(); };

    // The daily game of the play scene on screen, if it is one (before the first play scene: a
    // daily game left in its file by an earlier run).
    static const std::optional<Session>& Running();
    // The next play scene is the daily game of `date`, counted when the day has no counted game
    // yet. The scene on screen keeps playing what it plays until then.
    static void Begin(const DailyDate& date);
    // Leaves the daily game on screen, if any (recording a counted one's score as it stands if it
    // had not ended); the next play scene is the endless game.
    static void Leave();
    // The play scene's game is being made (LevelManager, first of it): what was chosen for it
    // becomes what Running() reports.
    static void PlaySceneStarting();
    // Every play scene of the process is the daily game of `date`: leaving one begins the next
    // (the simulator's --daily).
    static void KeepPlaying(const DailyDate& date);
    // The "Daily" button: leaves the daily game in play, if any, and loads today's, behind the
    // loading screen when there is one.
    static void PlayToday();

    // At the play scene's creation, before its saved game is restored (GameResume): takes up a
    // daily game left in its file at start-up, gives a daily game its rows and settles whether
    // it counts, and adds the component that follows its play.
    static void PrepareBoard(LevelManager& level, BoardLogicController& logic);
    // The file the game in play is saved in: the daily game's own, or `endless`.
    static std::filesystem::path SaveFile(const std::filesystem::path& endless);
    // The daily part of the game being saved; nothing for the endless game.
    static std::optional<DailySave> Capture();
    // A restored game's daily part (from GameResume, after PrepareBoard).
    static void Restored(const std::optional<DailySave>& save);

    // The last daily game's result in this process.
    static const std::optional<Result>& LastResult();
    // The game that just ended: its result and, when it counts, the records (DailyTally).
    static void Ended(const Result& result);
    // Forgets every session and result (tests that play several "launches" in one process).
    static void ResetForTests();
};
