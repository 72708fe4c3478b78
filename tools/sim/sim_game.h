// The simulator's game: the real play scene headless, with its preferences in a folder of its own,
// the pieces of the board looked up again after every load, and a finger that drags through the
// real input path.
#pragma once

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/content_preload.h"
#include "app/register_all_types.h"
#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/break_effect.h"
#include "board/floating_label.h"
#include "board/next_shape_viewer_tile.h"
#include "board/points_feedback.h"
#include "board/shape.h"
#include "engine/assets/resources.h"
#include "engine/core/live_objects.h"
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
#include "game/level_manager.h"

namespace SimGame {

inline long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The game, headless, with its preferences in a folder of its own that goes away at the end, or
// in the caller's folder, which stays (the saved game lives beside the preferences).
class Sim {
  public:
    explicit Sim(std::uint32_t seed, const std::string& keptFolder = "") {
        if (keptFolder.empty()) {
            folder_ = std::filesystem::temp_directory_path() /
                      fmt::format("slidefall-sim-{}-{}", ::getpid(), seed);
            std::filesystem::remove_all(folder_);
            ownFolder_ = true;
        } else {
            folder_ = keptFolder;
        }
        std::filesystem::create_directories(folder_);
        Engine::Application::SetPersistentDataPath(folder_);
        logs_ = std::make_shared<Engine::CapturingSink>();
        Engine::Log::AddSink(logs_);
        Engine::Random::InitState(seed);
        Slidefall::RegisterAllTypes();
        Engine::GameRunner::Options run;
        run.scene = "Main";
        run.beforeFirstScene = [] { Slidefall::CreateStartupObjects(); };
        runner_ = std::make_unique<Engine::GameRunner>(platform_, run);
    }
    ~Sim() {
        runner_.reset();
        Engine::Prefs::Uninstall();
        // Loaded resources go before the process's static tables do.
        Engine::Resources::Clear();
        Engine::Log::RemoveSink(logs_);
        if constexpr (Engine::kDebugChecks) {
            // Whatever is alive now was leaked; the report goes to stderr, beside the JSON.
            Engine::ScopedLogSink out(
                std::make_shared<Engine::StderrSink>(Engine::LogLevel::Warning));
            Engine::ReportLiveObjects("at exit");
        }
        std::error_code ec;
        if (ownFolder_) std::filesystem::remove_all(folder_, ec);
    }

    // Loads the first scene, then every data asset that the game would load only later, so that
    // bad content is reported before the first move.
    bool Start() {
        if (!runner_->Start()) return false;
        Slidefall::LoadContentUpFront();
        return true;
    }
    void Frame() {
        runner_->Frame();
        ++frames_;
    }
    long Frames() const { return frames_; }
    Engine::World& World() { return runner_->GetWorld(); }
    Engine::HeadlessPlatform& Platform() { return platform_; }
    Engine::CapturingSink& Logs() { return *logs_; }
    // The errors logged so far, on stderr (when there is no report to carry them).
    void PrintErrors() const {
        for (const auto& e : logs_->Entries())
            if (e.level == Engine::LogLevel::Error)
                std::fprintf(stderr, "[error] %s\n", e.message.c_str());
    }

    // The play scene's pieces, looked up again after every load.
    struct Scene {
        LevelManager* level = nullptr;
        Board* board = nullptr;
        BoardLogicController* logic = nullptr;
        BoardInputController* input = nullptr;
        BoardGameController* game = nullptr;
        bool Ok() const {
            return level && board && logic && logic->ShapeController() && input && game;
        }
    };
    Scene Find() {
        Scene s;
        s.level = LevelManager::Instance();
        s.logic = World().FindObjectOfType<BoardLogicController>();
        if (s.logic) s.board = s.logic->GetBoard();
        if (s.board) {
            s.input = s.board->GetComponent<BoardInputController>();
            s.game = s.board->GetComponent<BoardGameController>();
        }
        return s;
    }

    // Input takes touches and nothing on the board is moving.
    bool Idle(const Scene& s) {
        auto& r = World().Routines();
        return s.input->Interactable && !s.logic->Processing() &&
               r.CountForHost(s.input->HostKey()) == 0 && r.CountForHost(s.logic->HostKey()) == 0 &&
               r.CountForHost(s.game->HostKey()) == 0;
    }
    // Objects that every game has the same number of: everything but the shapes, the preview
    // markers, the break effects, the rising labels and the copy a drag leaves at its start,
    // whose numbers follow the random rows and the player's hands.
    std::size_t SteadyObjectCount() {
        std::size_t n = 0;
        const Scene s = Find();
        const Engine::SpriteRenderer* ghost = s.input ? s.input->ShapeEffect() : nullptr;
        World().ForEachObject(
            [&](Engine::SceneObject& o) {
                const bool varies = (ghost && &ghost->Owner() == &o) ||
                                    o.GetComponentInParent<Shape>() ||
                                    o.GetComponentInParent<NextShapeViewerTile>() ||
                                    o.GetComponentInParent<BreakEffect>() ||
                                    o.GetComponentInParent<PointsFeedback>() ||
                                    o.GetComponentInParent<FloatingLabel>();
                if (!varies) ++n;
            },
            true);
        return n;
    }
    bool RunUntil(const std::function<bool()>& done, long maxFrames) {
        for (long i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Finger down on the cell, one move by `columns` columns, finger up: one frame each.
    void Drag(Board& board, Engine::Vector2Int cell, int columns) {
        Engine::Vector2 p = BoardScript::CellScreenPoint(board, cell);
        platform_.Down(p);
        Frame();
        p.x += static_cast<float>(columns) * BoardScript::ColumnPitchPixels(board);
        platform_.Move(p);
        Frame();
        platform_.Up(p);
        Frame();
    }

  private:
    std::filesystem::path folder_;
    bool ownFolder_ = false;
    std::shared_ptr<Engine::CapturingSink> logs_;
    Engine::HeadlessPlatform platform_;
    std::unique_ptr<Engine::GameRunner> runner_;
    long frames_ = 0;
};

inline nlohmann::json Problems(const Engine::CapturingSink& logs, std::size_t from,
                               Engine::LogLevel level) {
    std::vector<std::string> out;
    const auto& entries = logs.Entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (entries[i].level == level) out.push_back(entries[i].message);
    return nlohmann::json(out);
}

}  // namespace SimGame
