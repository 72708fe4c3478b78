// The game's hot paths, its saves kept in memory: whole games played by the random bot through the
// real input path (budget: at least 50,000 simulated frames per second, 800 times real time), and
// one frame of the play scene in the middle of a game, without rendering (budget: 30 µs). Both
// count the heap allocations made per frame (this program counts every operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "../tools/sim/sim_bots.h"
#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "engine/core/random.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "game/level_manager.h"
#include "support/headless_app.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

SlidefallTest::HeadlessApp::Options InMemory() {
    SlidefallTest::HeadlessApp::Options o;
    o.savesInMemory = true;
    return o;
}

struct Play {
    SlidefallTest::HeadlessApp app{InMemory()};
    Engine::RandomState botRandom{11};
    long frames = 0;

    Play() {
        Engine::Random::InitState(1);
        app.LoadScene("Main");
        Step();
    }
    void Step() {
        app.Step();
        ++frames;
    }
    BoardLogicController* Logic() { return app.World().FindObjectOfType<BoardLogicController>(); }
    bool Idle(BoardLogicController* logic) {
        Board* board = logic->GetBoard();
        auto* input = board->GetComponent<BoardInputController>();
        auto* game = board->GetComponent<BoardGameController>();
        auto& r = app.World().Routines();
        return input->Interactable && !logic->Processing() &&
               r.CountForHost(input->HostKey()) == 0 && r.CountForHost(logic->HostKey()) == 0 &&
               r.CountForHost(game->HostKey()) == 0;
    }
    // Waits for the board to settle and makes one random move; false once the game is over.
    bool Turn() {
        BoardLogicController* logic = Logic();
        LevelManager* level = LevelManager::Instance();
        while (level->CurrentState() != LevelManager::State::GameOver && !Idle(logic)) Step();
        if (level->CurrentState() == LevelManager::State::GameOver) return false;
        const auto move = RandomMove(logic->ShapeController()->Grid(), botRandom);
        if (!move) return false;
        Board& board = *logic->GetBoard();
        Engine::Vector2 p = BoardScript::CellScreenPoint(board, {move->x, move->y});
        app.Down(p);
        Step();
        p.x += static_cast<float>(move->toX - move->x) * BoardScript::ColumnPitchPixels(board);
        app.Move(p);
        Step();
        app.Up(p);
        Step();
        return true;
    }
};

void BM_SimRandomBotGames_budget_50000_frames_per_second(benchmark::State& state) {
    Play play;
    const long framesBefore = play.frames;
    const long allocationsBefore = allocations.load();
    for (auto _ : state) {
        while (play.Turn()) {
        }
        play.app.World().Scenes().RequestSceneLoad("Main");
        play.Step();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(play.frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_game"] =
        benchmark::Counter(static_cast<double>(play.frames), benchmark::Counter::kAvgIterations);
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.load() - allocationsBefore) /
        static_cast<double>(play.frames - framesBefore);
}
BENCHMARK(BM_SimRandomBotGames_budget_50000_frames_per_second)->Unit(benchmark::kMillisecond);

void BM_MainSceneFrameMidGame_budget_30us(benchmark::State& state) {
    Play play;
    for (int i = 0; i < 12 && play.Turn(); ++i) {
    }
    // Settled, with the board part filled: the frame every idle moment of a game costs.
    BoardLogicController* logic = play.Logic();
    while (!play.Idle(logic) &&
           LevelManager::Instance()->CurrentState() != LevelManager::State::GameOver)
        play.Step();
    state.counters["shapes"] = static_cast<double>(logic->ShapeController()->Shapes().size());
    const long allocationsBefore = allocations.load();
    for (auto _ : state) play.app.Step();
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainSceneFrameMidGame_budget_30us)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
