// The routine phase with many Routines waiting for the next frame: the board animates every
// shape at once, so one phase over a thousand waiters has to stay well inside a frame.
#include <benchmark/benchmark.h>

#include "engine/routine/routine.h"
#include "engine/routine/scheduler.h"

namespace {

Engine::Routine Forever(long* steps) {
    for (;;) {
        ++*steps;
        co_await Engine::NextFrame();
    }
}

void BM_Resume1000Routines_budget_0_25ms(benchmark::State& state) {
    Engine::RoutineScheduler scheduler;
    long steps = 0;
    for (int i = 0; i < 1000; ++i)
        scheduler.Start(Forever(&steps), static_cast<Engine::RoutineHostKey>(i % 50));
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        scheduler.SetTime(t, t);
        scheduler.ResumeFramePhase();
    }
    benchmark::DoNotOptimize(steps);
    state.counters["budget_ms"] = 0.25;
}
BENCHMARK(BM_Resume1000Routines_budget_0_25ms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
