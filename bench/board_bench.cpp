// Hot paths of the board: a gravity pass, the full-row test with a rainbow chain, and one whole
// turn with every animation run to its end at 60 frames a second.
// Budgets: gravity pass over 8 x 10 with 30 shapes < 3 us; filled rows + rainbow chain on a full
// board < 3 us; a turn is reported in frames and CPU time.
#include <benchmark/benchmark.h>

#include "board/board_drop_block_calculator.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/board_test_rig.h"
#include "board/board_text.h"
#include "board/shape.h"
#include "support/headless_app.h"
#include "support/register_types.h"

namespace {

// A code-built board of the text's size with bare shapes (no sprites).
BoardShapeController* TextBoard(Engine::World& world, const char* text) {
    const auto layout = BoardText::Parse(text);
    auto* object = world.CreateObject("Board");
    auto* controller = object->AddComponent<BoardShapeController>();
    controller->SetGridSize(layout.columns, layout.rows);
    BoardText::Load(text, *controller, [&](ShapeInfo info) {
        auto* shape = world.CreateObject("Shape")->AddComponent<Shape>();
        shape->Init({info, 1.0f});
        return shape;
    });
    return controller;
}

// 30 shapes, most of them hanging, over 8 x 10.
constexpr const char* HangingBoard = R"(
    1.22.3.4
    .5.66..1
    2..3.44.
    ..1.5..6
    33..2.1.
    .4.1..55
    6..22.3.
    .1.4.6..
    2.33..1.
    ...5..2.
)";

void BM_GravityPass_8x10_30Shapes_Budget3us(benchmark::State& state) {
    SlidefallTest::HeadlessApp app;
    BoardShapeController* controller = TextBoard(app.World(), HangingBoard);
    int drops = 0;
    for (auto _ : state) {
        BoardDropBlockCalculator calculator(controller->Grid());
        drops = 0;
        for (const auto& d : calculator.GetDroppingBlockAndTarget()) {
            benchmark::DoNotOptimize(d.target);
            ++drops;
        }
    }
    state.counters["shapes"] = static_cast<double>(controller->Shapes().size());
    state.counters["drops"] = drops;
}
BENCHMARK(BM_GravityPass_8x10_30Shapes_Budget3us);

// Every row full, rainbows scattered so that the chain spreads through several of them.
constexpr const char* FullBoard = R"(
    1122R344
    R1223344
    5566R112
    33R44556
    1R223344
    55667R11
    2233R455
    66R11223
    4455R661
    11R22334
)";

void BM_FilledRowsAndRainbowChain_FullBoard_Budget3us(benchmark::State& state) {
    SlidefallTest::HeadlessApp app;
    BoardShapeController* controller = TextBoard(app.World(), FullBoard);
    auto* logic = controller->Owner().AddComponent<BoardLogicController>();
    logic->runStartRoutine = false;
    Shape* first = nullptr;
    for (Shape* s : controller->Shapes())
        if (s->IsComboShape()) first = s;
    std::size_t chain = 0;
    for (auto _ : state) {
        auto rows = logic->GetFilledRows();
        benchmark::DoNotOptimize(rows.data());
        std::vector<const Shape*> visited;
        chain = logic->GetConnectedShapesForCombo(first, &visited).size();
    }
    state.counters["chain"] = static_cast<double>(chain);
}
BENCHMARK(BM_FilledRowsAndRainbowChain_FullBoard_Budget3us);

// One turn that breaks two rows and raises a new one, every animation played out at 1/60 s.
void BM_WholeTurn_AllAnimations_60fps(benchmark::State& state) {
    SlidefallTest::HeadlessApp app;
    BoardTest::BoardRig rig;
    int frames = 0;
    int broken = 0;
    rig.logic->Broke.Subscribe(&rig, [&](Shape*) { ++broken; });
    for (auto _ : state) {
        state.PauseTiming();
        broken = 0;
        rig.Load(R"(........
                    ........
                    ........
                    ........
                    ........
                    ........
                    ..R.....
                    ..3..4..
                    1122|2233
                    44|4455|56)");
        rig.ScriptRows({"1.22.333"});
        state.ResumeTiming();
        BoardTest::RunToEnd(app, *rig.logic, rig.logic->ProcessAfterMove(), 3000, &frames);
    }
    state.counters["frames"] = frames;
    state.counters["shapes_broken"] = broken;
    state.counters["game_seconds"] = frames / 60.0;
}
BENCHMARK(BM_WholeTurn_AllAnimations_60fps)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SlidefallTest::RegisterAllTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
