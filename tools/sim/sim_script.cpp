/*
 * Replays a list of moves on a board taken from a text file and prints one JSON document once the
 * last move is done. Trouble before the first move, such as an unreadable file, a scene that does
 * not load or a board that fails its check, goes to stderr and ends the run without a report. A
 * move that cannot be made is different: its entry carries an error, the replay goes on, and the
 * exit status becomes 1. Logs and sounds accumulate in the simulator, so each entry is cut out of
 * them by remembering where they ended before the move.
 */
#include "sim_script.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "board/shape_row_provider.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "game/daily_game.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "sim_game.h"

using nlohmann::json;
using SimGame::BoardLines;
using SimGame::Problems;
using SimGame::Sim;

namespace {

// A board is a few hundred bytes; a device or a folder given by mistake is refused, not read.
constexpr std::uintmax_t kMaxBoardBytes = 64 << 10;

// Callers must test `problem`, not the returned text: an empty regular file also gives an empty
// string, but leaves `problem` untouched.
std::string ReadBoardFile(const std::string& path, std::string& problem) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        problem = "no such file";
    } else if (!std::filesystem::is_regular_file(status)) {
        problem = "not a regular file";
    } else if (std::filesystem::file_size(path, ec) > kMaxBoardBytes || ec) {
        problem = fmt::format("larger than {} bytes", kMaxBoardBytes);
    } else if (std::ifstream in(path, std::ios::binary); !in) {
        problem = "cannot be read";
    } else {
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    return {};
}

}  // namespace

int RunScript(const std::string& boardFile, const std::vector<SimMove>& moveList,
              std::uint32_t seed) {
    std::string problem;
    const std::string text = ReadBoardFile(boardFile, problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "slidefall-sim: %s: %s\n", boardFile.c_str(), problem.c_str());
        return 1;
    }
    Sim sim(seed);
    if (!sim.Start()) {
        sim.PrintErrors();
        std::fprintf(stderr, "slidefall-sim: the scene \"Main\" did not load\n");
        return 1;
    }
    Sim::Scene s = sim.Find();
    if (!s.Ok()) {
        sim.PrintErrors();
        std::fprintf(stderr, "slidefall-sim: the play scene lacks its board or level manager\n");
        return 1;
    }
    std::string board;
    try {
        // The check needs the board's dimensions, so it has to wait until the scene is loaded.
        board = BoardScript::Check(text, s.board->Columns(), s.board->Rows());
    } catch (const Engine::DataError& e) {
        std::fprintf(stderr, "%s: %s: %s\n", boardFile.c_str(), e.where.c_str(),
                     std::string(e.what()).substr(std::string(e.what()).rfind(": ") + 2).c_str());
        return 1;
    }
    // The board is the file's, not the opening rows'; new rows come from the seeded stream, or
    // from the date's for a daily game (set up with the scene).
    s.logic->runStartRoutine = false;
    // The row provider is handed this object's address, so it has to stay in scope for the whole
    // replay.
    Engine::RandomState rows(seed);
    if (!DailyGame::Running())
        s.logic->SetRowProvider(
            std::make_unique<ShapeRowProvider>(s.board->Columns(), nullptr, &rows));
    BoardScript::Place(*s.logic, board);
    sim.Frame();

    // Values are copied out while the shape is at hand, since the report is built only after the
    // board has settled.
    struct Broken {
        Engine::Vector2Int at;
        int size, color;
    };
    std::vector<Broken> broken;
    s.logic->Broke.Subscribe(&broken, [&](Shape* shape) {
        if (shape) broken.push_back({shape->Coordinate(), shape->Size(), shape->Color()});
    });
    json moves = json::array();
    bool failed = false;
    for (const SimMove& m : moveList) {
        broken.clear();
        // With 5 log entries before the move, its own messages start at index 5.
        const std::size_t logFrom = sim.Logs().Entries().size();
        const std::size_t soundFrom = sim.Platform().Recorder().Plays().size();
        json entry = {{"move", {{"x", m.x}, {"y", m.y}, {"toX", m.toX}}}};
        const Shape* shape = s.logic->ShapeController()->Grid().At(m.x, m.y);
        if (!s.input->Active) {
            entry["error"] = "the game is over: input is off";
            failed = true;
        } else if (!shape) {
            entry["error"] = fmt::format("no shape covers cell ({}, {})", m.x, m.y);
            failed = true;
        } else if (m.toX < 0 || m.toX + shape->Size() > s.board->Columns()) {
            // The whole shape must fit: on 10 columns, size 3 may go to column 7 (7 + 3 = 10) but
            // not to 8.
            entry["error"] = fmt::format("column {} is off the board for a shape of size {}", m.toX,
                                         shape->Size());
            failed = true;
        } else {
            // TOX names the new leftmost column, wherever the shape was grabbed.
            sim.Drag(*s.board, {m.x, m.y}, m.toX - shape->Coordinate().x);
            sim.RunUntil([&] { return sim.Idle(s); }, 100000);
        }
        json shapes = json::array();
        for (const Broken& b : broken)
            shapes.push_back({{"x", b.at.x}, {"y", b.at.y}, {"size", b.size}, {"color", b.color}});
        json sounds = json::array();
        const auto& plays = sim.Platform().Recorder().Plays();
        for (std::size_t i = soundFrom; i < plays.size(); ++i) sounds.push_back(plays[i].clip);
        entry["broken"] = shapes;
        entry["sounds"] = sounds;
        entry["score"] = s.level->Score();
        entry["bestScore"] = static_cast<int>(MyGame::GameManager::BEST_SCORE);
        entry["filled"] = s.game->IsFilled();
        entry["warnings"] = Problems(sim.Logs(), logFrom, Engine::LogLevel::Warning);
        entry["errors"] = Problems(sim.Logs(), logFrom, Engine::LogLevel::Error);
        entry["board"] = BoardLines(s.logic->ShapeController()->Grid());
        moves.push_back(entry);
    }
    // The handler writes to `broken`, which is destroyed before `sim`, so it must be detached
    // before the function returns.
    s.logic->Broke.Unsubscribe(&broken);
    std::cout << json{{"seed", seed}, {"moves", moves}}.dump(2) << std::endl;
    // Errors logged during loading count here too, though no move's entry lists them.
    return failed || Engine::Log::ErrorCount() > 0 ? 1 : 0;
}
