// The saved game's cost per turn: writing it durably (temporary file, fsync, rename, folder fsync;
// budget: 1 ms of CPU; the wall time on top is the disk's sync time, about 10 ms on these shared
// machines) and reading it back with every check (budget: 50 µs), for a board two thirds full.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/shape_infos.h"
#include "game/saved_game.h"
#include "game/saved_game_file.h"
#include "support/headless_app.h"

namespace {

SavedGame AFullishGame() {
    SavedGame g;
    g.columns = 8;
    g.rows = 10;
    // Rows 0..6 each hold 2 + 3 + 2 cells with one gap, like a game well under way.
    for (int y = 0; y < 7; ++y) {
        g.shapes.push_back({{2, 1 + y % 6}, 0, y});
        g.shapes.push_back({{3, 1 + (y + 2) % 6}, 3, y});
        g.shapes.push_back({{2, 1 + (y + 4) % 6}, 6, y});
    }
    g.next = {{{2, 3}, 0}, {{1, ShapeInfo::EmptyColor}, 2}, {{4, 5}, 3}, {{1, 6}, 7}};
    g.score = 1234;
    g.random = {0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u};
    return g;
}

void BM_SaveGameDurably_budget_1ms_cpu(benchmark::State& state) {
    const auto folder = SlidefallTest::MakeTempFolder("slidefall-resume-bench");
    SavedGameFile file(folder / SavedGameFile::FileName);
    SavedGame game = AFullishGame();
    for (auto _ : state) {
        ++game.score;
        if (!file.Save(game)) state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = static_cast<double>(game.ToJson().size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveGameDurably_budget_1ms_cpu)->Unit(benchmark::kMillisecond);

void BM_ReadAndCheckSavedGame_budget_50us(benchmark::State& state) {
    SlidefallTest::HeadlessApp app;  // the real catalogue
    const ShapeInfos* catalogue = ShapeInfos::Default();
    const std::string bytes = AFullishGame().ToJson();
    std::string reason;
    for (auto _ : state) {
        auto game = SavedGame::Parse(bytes, 8, 10, *catalogue, reason);
        if (!game) state.SkipWithError(reason.c_str());
        benchmark::DoNotOptimize(game);
    }
}
BENCHMARK(BM_ReadAndCheckSavedGame_budget_50us)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
