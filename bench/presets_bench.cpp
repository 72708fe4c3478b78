// Hot paths of the presets: a cached holder read (every frame in places), and the first read of
// a collection, which builds its merged key map.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>

#include "presets/preset_server.h"
#include "presets/preset_value.h"
#include "presets/register_presets_types.h"
#include "presets/value_presets.h"

using namespace Vantrel::Presets;

namespace {

void BM_PresetValue_CachedRead_budget_5ns(benchmark::State& state) {
    RegisterPresetsTypes();
    ValuePresets values;
    values.Add("FILL_ANIMATION_SPEED", 2);
    PresetServer::Set<float>(&values);
    PresetValue<float> speed("FILL_ANIMATION_SPEED");
    speed.Value();
    for (auto _ : state) benchmark::DoNotOptimize(speed.Value());
    PresetServer::Clear();
}
BENCHMARK(BM_PresetValue_CachedRead_budget_5ns);

// 60 entries in three collections of 20, a quarter of them references to another key.
void BM_Collection_FirstRead_60Entries_2Children_budget_100us(benchmark::State& state) {
    RegisterPresetsTypes();
    ValuePresets root, first, second;
    ValuePresets* all[] = {&first, &second, &root};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 20; ++i) {
            const std::string key = fmt::format("KEY_{}_{}", c, i);
            if (i % 4 == 3)
                all[c]->AddReference(key, fmt::format("KEY_{}_{}", (c + 1) % 3, i - 1));
            else
                all[c]->Add(key, static_cast<float>(i));
        }
    root.childPresets = {&first, &second};
    root.OnEnable();
    for (auto _ : state) {
        root.keyVsValues.clear();
        benchmark::DoNotOptimize(root.Get("KEY_2_19", 0));
    }
}
BENCHMARK(BM_Collection_FirstRead_60Entries_2Children_budget_100us);

}  // namespace

BENCHMARK_MAIN();
