// slidefall-sim: the real game without a window, played through the real input path (finger down
// on a shape, drag, release) with a seeded random source. Bot mode plays whole games and reports
// speed and results; script mode replays given moves on a given board and reports what happened.
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/content_preload.h"
#include "app/register_all_types.h"
#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "board/break_effect.h"
#include "board/daily_date.h"
#include "board/next_shape_viewer_tile.h"
#include "board/points_feedback.h"
#include "board/shape.h"
#include "board/shape_row_provider.h"
#include "engine/assets/resource_root.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/headless_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "game/daily_game.h"
#include "game/game_manager.h"
#include "game/game_resume.h"
#include "game/level_manager.h"
#include "monkey.h"
#include "reporting_file_system.h"
#include "sim_bots.h"
#include "sim_daily.h"
#include "sim_game.h"
#include "sim_script.h"

using nlohmann::json;
using SimGame::BoardLines;
using SimGame::PeakResidentKb;
using SimGame::Problems;
using SimGame::Sim;

namespace {

// Parse fills this once and main hands it on unchanged. The mode follows from the values, tested
// in this order: monkeyGames above 0, checkResume, a boardFile that is not empty, and the bots
// when none of these holds. With no arguments that is one game of the random bot on seed 1.
struct Options {
    int games = 1;
    std::uint32_t seed = 1;
    std::string bot = "random";
    std::string boardFile;
    std::vector<SimMove> moves;
    // The bots count this from the frame on which a game begins, so a run of many games does not
    // use it up.
    long maxFramesPerGame = 400000;
    // A preferences folder of the caller's, kept at the end (the saved game lives beside it).
    std::string prefsFolder;
    // Print every save of the game as it begins and once it is on disk (kill tests).
    bool reportSaves = false;
    // Start, restore whatever game was saved, print it and stop.
    bool checkResume = false;
    bool maxFramesGiven = false;
    int monkeyGames = 0;
    bool trace = false;
    // Empty means that main asks UseResourceRoot to settle the data folder.
    std::string resources;
    // Every game is the daily game of this date (--daily).
    std::optional<DailyDate> daily;
};

// Ends the process in both uses, and [[noreturn]] tells the compiler so, which lets callers go on
// without a return after a failed check. A problem is named on the error stream first; an empty
// one adds no line, as --help needs.
[[noreturn]] void Usage(const std::string& problem, bool asked = false) {
    if (!problem.empty()) std::fprintf(stderr, "slidefall-sim: %s\n", problem.c_str());
    std::fputs(
        "usage: slidefall-sim --games N [--seed S] [--bot random|greedy] [--max-frames F]\n"
        "                     [--prefs DIR] [--report-saves]\n"
        "       slidefall-sim --monkey N [--seed S] [--max-frames F] [--trace]\n"
        "       slidefall-sim --board FILE --move X,Y,TOX [--move X,Y,TOX ...] [--seed S]\n"
        "       slidefall-sim --check-resume --prefs DIR\n"
        "  --daily YYYY-MM-DD, in any mode, plays the daily game of that date: its rows come\n"
        "  from the date alone, whatever the seed (the bots' report shows the first ones).\n"
        "  bot mode plays N games to game over, reloading the scene after each, and prints one\n"
        "  JSON object. --max-frames caps one game (default 400000 for bots, 20000 for the\n"
        "  monkey): a game still being played at the cap is reported as capped, not as a failure.\n"
        "  --prefs keeps the preferences and the saved game in DIR (a restart resumes there);\n"
        "  --report-saves prints one JSON line per save handed over, save done, deletion handed\n"
        "  over, and (with --prefs) each write of the saved game the writer begins;\n"
        "  --check-resume prints the game restored from DIR as one JSON line and stops.\n"
        "  monkey mode plays N games with random presses, drags, flicks, button taps, focus\n"
        "  loss and ad answers, checks the board, score and screens after every frame and\n"
        "  prints the breaches it found (status 1 when there is any); --trace writes every\n"
        "  event to the error stream as it is sent.\n"
        "  script mode takes the shape covering cell (X, Y), wherever it was grabbed, and drags\n"
        "  it until its leftmost cell is on column TOX, for each move, and prints what every\n"
        "  move did.\n"
        "  --resources DIR reads the game's data from DIR instead of the folder beside the "
        "program\n"
        "  (or the installed one, or SLIDEFALL_DATA).\n"
        "  The exit status is 1 when any error was logged. --help prints this, --version the "
        "version.\n",
        asked ? stdout : stderr);
    // Status 2 keeps a wrong command line apart from status 1, which a failed run gives.
    std::exit(asked ? 0 : 2);
}

// The whole text must be the number: "12" is taken, while "12x" leaves end on the x and goes to
// Usage. The option's name in `what` is for that message.
long ParseNumber(const std::string& text, const char* what) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test, because strtol then stops on the terminating zero just as it
    // does after a good number.
    if (text.empty() || !end || *end)
        Usage(fmt::format("{} must be a whole number, not '{}'", what, text));
    return v;
}

// Reads the arguments from left to right, so a later value replaces an earlier one of the same
// option, except for --move, which adds to a list. Checks of a single value stand in its branch;
// checks between options wait until the loop has ended, since options may come in any order.
Options Parse(int argc, char** argv) {
    Options o;
    // o.games is 1 by default, so its value alone cannot tell a given --games 1 from none.
    bool gamesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so that the loop does not read the value as an option of its
        // own.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) Usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--games") {
            o.games = static_cast<int>(ParseNumber(next(), "--games"));
            gamesGiven = true;
            if (o.games < 1) Usage("--games must be at least 1");
        } else if (a == "--monkey") {
            o.monkeyGames = static_cast<int>(ParseNumber(next(), "--monkey"));
            if (o.monkeyGames < 1) Usage("--monkey must be at least 1");
        } else if (a == "--seed") {
            // The cast to 32 bits wraps: --seed -1 becomes 4294967295.
            o.seed = static_cast<std::uint32_t>(ParseNumber(next(), "--seed"));
        } else if (a == "--bot") {
            o.bot = next();
            if (o.bot != "random" && o.bot != "greedy") Usage("--bot is random or greedy");
        } else if (a == "--board") {
            o.boardFile = next();
        } else if (a == "--move") {
            const std::string v = next();
            SimMove m;
            char tail = 0;
            // The %c catches whatever follows the third number: "3,2,0" fills three fields and
            // passes, while "3,2,0x" fills four and "3,2" only two, and both are refused.
            if (std::sscanf(v.c_str(), "%d,%d,%d%c", &m.x, &m.y, &m.toX, &tail) != 3)
                Usage(fmt::format("--move takes X,Y,TOX, not '{}'", v));
            o.moves.push_back(m);
        } else if (a == "--max-frames") {
            o.maxFramesPerGame = ParseNumber(next(), "--max-frames");
            if (o.maxFramesPerGame < 1) Usage("--max-frames must be at least 1");
        } else if (a == "--prefs") {
            o.prefsFolder = next();
        } else if (a == "--report-saves") {
            o.reportSaves = true;
        } else if (a == "--check-resume") {
            o.checkResume = true;
            o.maxFramesGiven = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--daily") {
            const std::string v = next();
            o.daily = DailyDate::Parse(v);
            // A refused date has to stop here, because an empty o.daily means an ordinary run
            // further on.
            if (!o.daily) Usage(fmt::format("--daily takes a date YYYY-MM-DD, not '{}'", v));
        } else if (a == "--resources") {
            o.resources = next();
        } else if (a == "--help" || a == "-h") {
            Usage("", true);
        } else if (a == "--version") {
            std::printf("slidefall-sim %s\n", Engine::Application::version().c_str());
            std::exit(0);
        } else {
            Usage(fmt::format("unknown argument '{}'", a));
        }
    }
    // Script mode is chosen by the board file alone, so moves without one would be dropped
    // silently by the bot mode.
    if (o.boardFile.empty() && !o.moves.empty()) Usage("--move needs --board");
    if (!o.boardFile.empty() && gamesGiven) Usage("--games and --board are two different modes");
    if (o.checkResume && o.prefsFolder.empty()) Usage("--check-resume needs --prefs");
    if (o.monkeyGames > 0 && (gamesGiven || !o.boardFile.empty()))
        Usage("--monkey is a mode of its own, without --games or --board");
    return o;
}

// What a restored game must equal: the board, the score and best, which game it is (a daily
// game's date), the preview and the rows the next three turns will bring.
json GameState(Sim& sim) {
    Sim::Scene s = sim.Find();
    // A scene without its parts gives JSON null, so callers can print the result without a check
    // of their own.
    if (!s.Ok()) return nullptr;
    json preview = json::array();
    // A piece is written as [size, color, x], both here and in the rows below.
    for (const auto& p : s.logic->RowProvider().WaitingNextRow())
        preview.push_back({p.info.size, p.info.color, p.x});
    json rows = json::array();
    for (const auto& row : s.logic->RowProvider().Peek(3)) {
        json pieces = json::array();
        for (const auto& p : row) pieces.push_back({p.info.size, p.info.color, p.x});
        rows.push_back(pieces);
    }
    // nlohmann::json turns a list of pairs that begin with strings into an object. Outside a daily
    // game "daily" is null, so the key is there in both cases.
    return {{"board", BoardLines(s.logic->ShapeController()->Grid())},
            {"score", s.level->Score()},
            {"best", static_cast<int>(MyGame::GameManager::BEST_SCORE)},
            {"continueUsed", s.level->ContinueUsed()},
            {"daily", DailyGame::Running() ? json(DailyGame::Running()->date.ToString()) : json()},
            {"preview", preview},
            {"nextRows", rows}};
}

// One line per event, written at once: the process may be killed at any moment after it.
void ReportLine(const json& line) {
    // The line and its newline are built first and go out in one write, followed by a flush, so
    // that a kill does not leave the text waiting in stdio's buffer.
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// With --report-saves: a line for each save handed to the writer ("saving", with the game), each
// that landed ("saved") and each deletion of the saved game ("forgetting"). Saves are numbered
// as they are handed over; the writer writes only the newest of those waiting, so "saved" names
// the one that landed.
class SaveReporter {
  public:
    // The handlers use sim_, so the reporter has to go before the Sim does; RunBots gets that by
    // declaring it after the Sim.
    explicit SaveReporter(Sim& sim) : sim_(sim) {
        GameResume::Saving.Subscribe(this, [this](const SavedGame& game) {
            const long id = nextId_++;
            // Saved hands back a game and no number, so the game's JSON text is the key that finds
            // the id again. When two waiting saves have the same text, the later id replaces the
            // earlier: after equal saves 4 and 5, the landing is reported as 5.
            ids_[game.ToJson()] = id;
            ReportLine({{"event", "saving"}, {"id", id}, {"game", GameState(sim_)}});
        });
        GameResume::Saved.Subscribe(this, [this](const SavedGame& game) {
            auto it = ids_.find(game.ToJson());
            // The id -1 stands for a landed save whose text has no entry in ids_.
            ReportLine({{"event", "saved"}, {"id", it == ids_.end() ? -1 : it->second}});
            if (it != ids_.end()) ids_.erase(it);
        });
        GameResume::Forgetting.Subscribe(this, [] { ReportLine({{"event", "forgetting"}}); });
    }
    // The events are static and outlive this object; a handler left behind would run with a
    // dangling this.
    ~SaveReporter() {
        GameResume::Saving.Unsubscribe(this);
        GameResume::Saved.Unsubscribe(this);
        GameResume::Forgetting.Unsubscribe(this);
    }
    // A copy would have no subscriptions of its own, since those are tied to the address of the
    // original.
    SaveReporter(const SaveReporter&) = delete;
    SaveReporter& operator=(const SaveReporter&) = delete;

  private:
    Sim& sim_;
    std::map<std::string, long> ids_;
    long nextId_ = 0;
};

// What the bot games add up to. Only what the report needs is kept, so a long run does not grow
// with every game.
struct BotTally {
    long turns = 0;
    std::vector<int> scores;
    // One count at the start of each game and one more after the last reload, so even a single
    // game gives two to compare.
    std::vector<std::size_t> objectCounts;
    int stuckGames = 0;   // no move found, or never settled: a fault
    int cappedGames = 0;  // still being played when the frame cap came: a strong bot
    json errors = json::array();
    std::size_t warnings = 0;

    // Reads the log from entry 0 and then empties it, so an entry is counted once and the log does
    // not grow over a long run.
    void TakeLogs(Sim& sim) {
        for (auto& e : Problems(sim.Logs(), 0, Engine::LogLevel::Error)) errors.push_back(e);
        warnings += Problems(sim.Logs(), 0, Engine::LogLevel::Warning).size();
        sim.Logs().Clear();
    }
    // The first count is the yardstick: 412, 412, 413 is not stable, which is how an object left
    // behind by a scene reload shows. With no counts the answer is true and front() is not
    // reached.
    bool ObjectCountsStable() const {
        return std::all_of(objectCounts.begin(), objectCounts.end(),
                           [&](std::size_t c) { return c == objectCounts.front(); });
    }
};

// Plays game `g` on the loaded play scene until it is over, stuck or at the frame cap.
void PlayBotGame(Sim& sim, Sim::Scene& s, const Options& o, int g, Engine::RandomState& botRandom,
                 SimDaily::RowsSeen& dailyRows, BotTally& tally) {
    // Frames() runs on from game to game, so the cap is measured as a difference: a game that
    // begins at frame 9000 with a cap of 400000 reaches it at frame 409000.
    const long startFrames = sim.Frames();
    bool over = false, stalled = false;
    while (sim.Frames() - startFrames < o.maxFramesPerGame) {
        // A move is chosen only on an idle board, since a grid read in the middle of a turn could
        // change before the finger lands. Game over ends the wait as well, and is tested below
        // before a move is sought.
        const bool ready = sim.RunUntil(
            [&] { return s.level->CurrentState() == LevelManager::State::GameOver || sim.Idle(s); },
            o.maxFramesPerGame);
        if (!ready) {
            stalled = sim.Frames() - startFrames < o.maxFramesPerGame;
            break;
        }
        if (s.level->CurrentState() == LevelManager::State::GameOver) {
            over = true;
            break;
        }
        if (o.daily) dailyRows.See(g, s);
        const auto move = o.bot == "random"
                              ? RandomMove(s.logic->ShapeController()->Grid(), botRandom)
                              : GreedyMove(s.logic->ShapeController()->Grid(), botRandom);
        // No move while the game is not over counts as stuck, and that fails the run.
        if (!move) {
            stalled = true;
            break;
        }
        // The finger goes down on cell (x, y), and the last argument is a distance in columns, not
        // a target: from x 5 to toX 2 it is -3.
        sim.Drag(*s.board, {move->x, move->y}, move->toX - move->x);
        ++tally.turns;
    }
    if (!over) ++(stalled ? tally.stuckGames : tally.cappedGames);
}

// Needs at least one entry in objectCounts, because front() is read without a test; RunBots adds
// one before it gets here. Scores are guarded instead: none give 0, while 10, 20 and 60 give a
// mean of 30 and a maximum of 60.
json BotReport(const Options& o, Sim& sim, const BotTally& tally, double wall) {
    const std::vector<int>& scores = tally.scores;
    long total = 0;
    for (int sc : scores) total += sc;
    return {
        {"games", o.games},
        {"bot", o.bot},
        {"seed", o.seed},
        {"turns", tally.turns},
        {"meanScore",
         scores.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(scores.size())},
        {"maxScore", scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end())},
        {"framesSimulated", sim.Frames()},
        {"wallSeconds", wall},
        {"framesPerSecond", wall > 0 ? static_cast<double>(sim.Frames()) / wall : 0.0},
        {"peakResidentKb", PeakResidentKb()},
        {"steadyObjectsPerGame", tally.objectCounts.front()},
        {"liveObjectsAtEnd", sim.World().ObjectCount()},
        {"objectCountStable", tally.ObjectCountsStable()},
        {"unfinishedGames", tally.stuckGames},
        {"cappedGames", tally.cappedGames},
        {"warnings", tally.warnings},
        {"errors", tally.errors},
        {"notSaving", Engine::Prefs::NotSavingNotice()},
    };
}

// Plays the games one after another in a single Sim and reloads the scene in between, so that
// leftovers of one game show in the next one's object count.
int RunBots(const Options& o) {
    // Set before the Sim exists, so that file work done from its constructor on goes through the
    // reporting file system.
    if (o.reportSaves && !o.prefsFolder.empty())
        Engine::Prefs::SetFileSystem(std::make_shared<ReportingFileSystem>());
    Sim sim(o.seed, o.prefsFolder);
    std::optional<SaveReporter> saves;
    // Subscribed before Start, so that a save handed over while the first scene loads is reported
    // too.
    if (o.reportSaves) saves.emplace(sim);
    if (!sim.Start()) {
        sim.PrintErrors();
        std::fprintf(stderr, "slidefall-sim: the scene \"Main\" did not load\n");
        return 1;
    }
    // The bot draws from a generator of its own. XOR with a constant other than zero gives it a
    // different seed from the Sim's, and the same --seed still leads to the same one.
    Engine::RandomState botRandom(o.seed ^ 0x9e3779b9u);
    SimDaily::RowsSeen dailyRows;
    const auto begin = std::chrono::steady_clock::now();
    BotTally tally;
    sim.Frame();
    for (int g = 0; g < o.games; ++g) {
        // Looked up again for each game, because the reload replaces the scene's objects.
        Sim::Scene s = sim.Find();
        if (!s.Ok()) {
            sim.PrintErrors();
            std::fprintf(stderr,
                         "slidefall-sim: the play scene lacks its board or level manager\n");
            return 1;
        }
        tally.objectCounts.push_back(sim.SteadyObjectCount());
        PlayBotGame(sim, s, o, g, botRandom, dailyRows, tally);
        tally.TakeLogs(sim);
        // Recorded plays would otherwise pile up from game to game.
        sim.Platform().Recorder().ClearPlays();
        // Read before the LoadScene below, while this game's level manager is still there.
        tally.scores.push_back(s.level->Score());
        // A new game is a fresh load of the scene, as the restart button does it.
        if (o.daily) SimDaily::NextGame();
        MyGame::GameManager::LoadScene("Main", false);
        // One frame lets the load take effect before Find looks for the new scene.
        sim.Frame();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    tally.objectCounts.push_back(sim.SteadyObjectCount());
    tally.TakeLogs(sim);
    json report = BotReport(o, sim, tally, wall);
    if (o.daily) report["daily"] = dailyRows.Report(*o.daily);
    // Ends the event lines here, so that none follows the report.
    saves.reset();
    std::cout << report.dump(2) << std::endl;
    // Capped games and warnings are reported but do not fail the run.
    return tally.errors.empty() && tally.ObjectCountsStable() && tally.stuckGames == 0 ? 0 : 1;
}

// Starts as the bots do, runs one frame and reads the state without sending any input, so the
// printed game is as the start left it; "restored" tells whether it came from a save.
int RunCheckResume(const Options& o) {
    Sim sim(o.seed, o.prefsFolder);
    if (!sim.Start()) {
        sim.PrintErrors();
        std::fprintf(stderr, "slidefall-sim: the scene \"Main\" did not load\n");
        return 1;
    }
    sim.Frame();
    auto* resume = sim.World().FindObjectOfType<GameResume>();
    Sim::Scene s = sim.Find();
    ReportLine({{"restored", resume && resume->Restored()},
                {"inputOn", s.Ok() && s.input->Active && s.input->Interactable},
                {"game", GameState(sim)},
                {"errors", Problems(sim.Logs(), 0, Engine::LogLevel::Error)}});
    return 0;
}

}  // namespace

// The status rests on clean alone, which RunMonkey sets: a run with breaches, or one that could
// not load, still prints its report and gives 1.
int RunMonkeys(const Options& o) {
    MonkeyOptions m;
    m.games = o.monkeyGames;
    m.seed = o.seed;
    m.trace = o.trace;
    if (o.maxFramesGiven) m.maxFramesPerGame = o.maxFramesPerGame;
    bool clean = false;
    const json report = RunMonkey(m, clean);
    std::cout << report.dump(2) << std::endl;
    return clean ? 0 : 1;
}

// The data folder is settled before a mode is chosen, since the scenes are loaded from it.
int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    if (!o.resources.empty())
        Engine::Resources::SetRoot(o.resources);
    else if (!Engine::UseResourceRoot("slidefall-sim"))
        return 1;
    // Before any Sim is made, so that the first game is already the daily one.
    if (o.daily) SimDaily::Keep(*o.daily);
    // The tests are in order of precedence: --check-resume given together with --board looks at
    // the saved game and plays no moves.
    if (o.monkeyGames > 0) return RunMonkeys(o);
    if (o.checkResume) return RunCheckResume(o);
    return o.boardFile.empty() ? RunBots(o) : RunScript(o.boardFile, o.moves, o.seed);
}
