/*
 * Runs the game without a window of its own making: a Sim sets up saves, logging, the random seed
 * and the runner, then advances the world one Frame at a time. Start must succeed before frames
 * are run. Callers look up the play scene with Find, wait with RunUntil and Idle, and play through
 * Drag, which sends pointer events to the same platform object the runner reads. The free
 * functions turn boards and captured logs into JSON for reports.
 */
#include "sim_game.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "app/content_preload.h"
#include "app/register_all_types.h"
#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "board/break_effect.h"
#include "board/floating_label.h"
#include "board/next_shape_viewer_tile.h"
#include "board/points_feedback.h"
#include "board/shape.h"
#include "engine/assets/resources.h"
#include "engine/core/live_objects.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/prefs/memory_file_system.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "game/level_manager.h"

namespace SimGame {

// This is the highest value the process has reached, so it never falls between calls. Linux gives
// it in kilobytes already.
long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The file system, data path, log sink and seed are all set before the runner is built, so
// whatever starts with it finds them in place.
Sim::Sim(std::uint32_t seed, const std::string& keptFolder) {
    if (keptFolder.empty()) {
        // The bots measure the game, not the disk: their saves stay in memory.
        folder_ = fmt::format("/slidefall-sim-memory/{}", seed);
        Engine::Prefs::SetFileSystem(std::make_shared<Engine::MemoryPrefsFileSystem>());
    } else {
        folder_ = keptFolder;
        std::filesystem::create_directories(folder_);
    }
    Engine::Application::SetPersistentDataPath(folder_);
    // Saves are written on their own thread, as in the game.
    platform_.SetThreads(true);
    logs_ = std::make_shared<Engine::CapturingSink>();
    Engine::Log::AddSink(logs_);
    Engine::Random::InitState(seed);
    Slidefall::RegisterAllTypes();
    Engine::GameRunner::Options run;
    run.scene = "Main";
    run.beforeFirstScene = [] { Slidefall::CreateStartupObjects(); };
    runner_ = std::make_unique<Engine::GameRunner>(platform_, run);
}

// The runner goes first, while the preferences, resources and log sink it may use are still there.
// The live object report comes last, since anything released later than the report would be listed
// as leaked.
Sim::~Sim() {
    runner_.reset();
    Engine::Prefs::Uninstall();
    Engine::Prefs::SetFileSystem(nullptr);
    // Loaded resources go before the process's static tables do.
    Engine::Resources::Clear();
    Engine::Log::RemoveSink(logs_);
    if constexpr (Engine::kDebugChecks) {
        // Whatever is alive now was leaked; the report goes to stderr, beside the JSON.
        Engine::ScopedLogSink out(std::make_shared<Engine::StderrSink>(Engine::LogLevel::Warning));
        Engine::ReportLiveObjects("at exit");
    }
}

bool Sim::Start() {
    if (!runner_->Start()) return false;
    Slidefall::LoadContentUpFront();
    return true;
}

void Sim::Frame() {
    runner_->Frame();
    ++frames_;
}

Engine::World& Sim::World() {
    return runner_->GetWorld();
}

void Sim::PrintErrors() const {
    for (const auto& e : logs_->Entries())
        if (e.level == Engine::LogLevel::Error)
            std::fprintf(stderr, "[error] %s\n", e.message.c_str());
}

// Find can return a partly filled scene, for instance between loads, so this has to hold before
// the pointers are used.
bool Sim::Scene::Ok() const {
    return level && board && logic && logic->ShapeController() && input && game;
}

// Looks everything up afresh on each call. Without a logic controller the board, input and game
// stay unset too.
Sim::Scene Sim::Find() {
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

// Needs a scene that is Ok, as it follows the pointers unchecked. Open input is not enough: a
// coroutine still running on the input, logic or game controller also means the board is busy.
bool Sim::Idle(const Scene& s) {
    auto& r = World().Routines();
    return s.input->Interactable && !s.logic->Processing() &&
           r.CountForHost(s.input->HostKey()) == 0 && r.CountForHost(s.logic->HostKey()) == 0 &&
           r.CountForHost(s.game->HostKey()) == 0;
}

// Leaves out objects whose number changes with play, such as shapes, effects and labels, so that a
// count that grows between like moments points to objects left behind.
std::size_t Sim::SteadyObjectCount() {
    std::size_t n = 0;
    const Scene s = Find();
    const Engine::SpriteRenderer* ghost = s.input ? s.input->ShapeEffect() : nullptr;
    World().ForEachObject(
        [&](Engine::SceneObject& o) {
            // The input's ghost sprite is matched by its owner, and the rest by a component on a
            // parent.
            const bool varies =
                (ghost && &ghost->Owner() == &o) || o.GetComponentInParent<Shape>() ||
                o.GetComponentInParent<NextShapeViewerTile>() ||
                o.GetComponentInParent<BreakEffect>() || o.GetComponentInParent<PointsFeedback>() ||
                o.GetComponentInParent<FloatingLabel>();
            if (!varies) ++n;
        },
        true);
    return n;
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame, and a limit of 3 allows up to four tests.
bool Sim::RunUntil(const std::function<bool()>& done, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

// Press, move and release each get their own frame, so the input sees three separate steps.
// Negative columns drag left: -2 at a pitch of 100 pixels moves the pointer 200 pixels left.
void Sim::Drag(Board& board, Engine::Vector2Int cell, int columns) {
    Engine::Vector2 p = BoardScript::CellScreenPoint(board, cell);
    platform_.Down(p);
    Frame();
    p.x += static_cast<float>(columns) * BoardScript::ColumnPitchPixels(board);
    platform_.Move(p);
    Frame();
    platform_.Up(p);
    Frame();
}

nlohmann::json BoardLines(const OccupancyGrid& grid) {
    nlohmann::json lines = nlohmann::json::array();
    std::istringstream in(BoardText::Print(grid));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Takes entries from index `from` on, so a caller that noted the log's size earlier gets only what
// came since. The level must match exactly: asking for warnings leaves errors out.
nlohmann::json Problems(const Engine::CapturingSink& logs, std::size_t from,
                        Engine::LogLevel level) {
    std::vector<std::string> out;
    const auto& entries = logs.Entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (entries[i].level == level) out.push_back(entries[i].message);
    return nlohmann::json(out);
}

}  // namespace SimGame
