// The simulator's game: the real play scene headless, with its preferences in memory or a folder,
// the pieces of the board looked up again after every load, and a finger that drags through the
// real input path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/math/vector.h"
#include "engine/platform/headless_platform.h"

class Board;
class BoardGameController;
class BoardInputController;
class BoardLogicController;
class LevelManager;
class OccupancyGrid;

namespace Engine {
class GameRunner;
class World;
}  // namespace Engine

namespace SimGame {

// The process's peak resident memory, in KiB.
long PeakResidentKb();

// The game, headless, with its preferences in memory, or in the caller's folder, which stays (the
// saved game lives beside the preferences).
class Sim {
  public:
    explicit Sim(std::uint32_t seed, const std::string& keptFolder = "");
    ~Sim();

    // Loads the first scene, then every data asset that the game would load only later, so that
    // bad content is reported before the first move.
    bool Start();
    void Frame();
    long Frames() const { return frames_; }
    Engine::World& World();
    Engine::HeadlessPlatform& Platform() { return platform_; }
    Engine::CapturingSink& Logs() { return *logs_; }
    // The errors logged so far, on stderr (when there is no report to carry them).
    void PrintErrors() const;

    // The play scene's pieces, looked up again after every load.
    struct Scene {
        LevelManager* level = nullptr;
        Board* board = nullptr;
        BoardLogicController* logic = nullptr;
        BoardInputController* input = nullptr;
        BoardGameController* game = nullptr;
        bool Ok() const;
    };
    Scene Find();

    // Input takes touches and nothing on the board is moving.
    bool Idle(const Scene& s);
    // Objects that every game has the same number of: everything but the shapes, the preview
    // markers, the break effects, the rising labels and the copy a drag leaves at its start,
    // whose numbers follow the random rows and the player's hands.
    std::size_t SteadyObjectCount();
    bool RunUntil(const std::function<bool()>& done, long maxFrames);

    // Finger down on the cell, one move by `columns` columns, finger up: one frame each.
    void Drag(Board& board, Engine::Vector2Int cell, int columns);

  private:
    std::filesystem::path folder_;
    std::shared_ptr<Engine::CapturingSink> logs_;
    Engine::HeadlessPlatform platform_;
    std::unique_ptr<Engine::GameRunner> runner_;
    long frames_ = 0;
};

// The grid as the lines of its text form, top row first.
nlohmann::json BoardLines(const OccupancyGrid& grid);

// The messages of one level logged since entry `from`, as a JSON list.
nlohmann::json Problems(const Engine::CapturingSink& logs, std::size_t from,
                        Engine::LogLevel level);

}  // namespace SimGame
