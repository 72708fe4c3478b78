// Hot paths of the engine core: a frame of many components and Routines, a frame of a scene the
// size of the play scene (still, and with an object made and destroyed in each frame), cloning a
// template, and the liveness test behind every Ref.
#include <benchmark/benchmark.h>

#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"

using namespace Engine;

namespace {

// The empty update leaves only the engine's own cost of reaching a component each frame to be
// timed.
class Idle : public Component {
  protected:
    void OnUpdate() override {}
};

class LateIdle : public Component {
  protected:
    void OnLateUpdate() override {}
};

// Holds one object reference and one plain value, so a clone has both kinds of field to carry
// over.
class Linked : public Component {
  public:
    Ref<SceneObject> target;
    float speed = 1;
    void Fields(FieldVisitor& f) override {
        f("target", target);
        f("speed", speed);
    }
};

// Never finishes: each resume goes straight back to waiting, so the number of live Routines stays
// constant while frames are timed.
Routine WaitForever() {
    for (;;) co_await NextFrame();
}

void Register() {
    TypeCatalog::Instance().Register<Idle, Component>("BenchIdle");
    TypeCatalog::Instance().Register<Linked, Component>("BenchLinked");
    TypeCatalog::Instance().Register<LateIdle, Component>("BenchLateIdle");
}

void BM_Frame_1000Components_1000Routines_budget_500us(benchmark::State& state) {
    Register();
    SlidefallTest::HeadlessApp app;
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = SceneObject::Create("o");
        auto* c = o->AddComponent<Idle>();
        c->StartRoutine(WaitForever());
    }
    // Two untimed frames keep first-frame work out of the measurement.
    app.Step(2);
    for (auto _ : state) app.Step();
}
BENCHMARK(BM_Frame_1000Components_1000Routines_budget_500us)->Unit(benchmark::kMicrosecond);

// A tree the size of the play scene's: 290 objects (10 roots of 28 descendants each, 3 deep) and
// 632 components: two on each that hold data (as transforms' neighbours, renderers and texts do),
// 42 that update and 10 that update late.
void BuildPlaySizedScene() {
    std::vector<SceneObject*> made;
    for (int r = 0; r < 10; ++r) {
        made.push_back(SceneObject::Create("root"));
        Transform& root = made.back()->transform();
        for (int i = 0; i < 4; ++i) {
            made.push_back(SceneObject::Create("panel", &root));
            Transform& panel = made.back()->transform();
            for (int j = 0; j < 6; ++j) made.push_back(SceneObject::Create("item", &panel));
        }
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i]->AddComponent<Linked>();
        made[i]->AddComponent<Linked>();
        if (i % 7 == 0) made[i]->AddComponent<Idle>();
        if (i % 29 == 0) made[i]->AddComponent<LateIdle>();
    }
}

void BM_Frame_PlaySceneSized_Still_budget_5us(benchmark::State& state) {
    Register();
    SlidefallTest::HeadlessApp app;
    BuildPlaySizedScene();
    app.Step(2);
    for (auto _ : state) app.Step();
    state.counters["objects"] = static_cast<double>(app.World().ObjectCount());
}
BENCHMARK(BM_Frame_PlaySceneSized_Still_budget_5us)->Unit(benchmark::kMicrosecond);

// The frames of a turn change the structure: pieces and effects come and go.
void BM_Frame_PlaySceneSized_AnObjectMadeAndDestroyed_budget_25us(benchmark::State& state) {
    Register();
    SlidefallTest::HeadlessApp app;
    BuildPlaySizedScene();
    app.Step(2);
    for (auto _ : state) {
        SceneObject* o = SceneObject::Create("effect");
        o->AddComponent<Idle>();
        Destroy(o);
        app.Step();
    }
}
BENCHMARK(BM_Frame_PlaySceneSized_AnObjectMadeAndDestroyed_budget_25us)
    ->Unit(benchmark::kMicrosecond);

void BM_InstantiateThreeObjectTemplate_budget_20us(benchmark::State& state) {
    Register();
    SlidefallTest::HeadlessApp app;
    // A live tree stands in for a template: cloning takes the same path.
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", &root->transform());
    SceneObject* b = SceneObject::Create("b", &root->transform());
    // The references form a chain inside the tree, root to a to b, and b's own target stays unset.
    root->AddComponent<Linked>()->target = a;
    a->AddComponent<Linked>()->target = b;
    b->AddComponent<Linked>();
    std::vector<SceneObject*> made;
    for (auto _ : state) {
        made.push_back(Instantiate(root));
        // Clones are destroyed in batches with the clock stopped, so only cloning is timed and at
        // most 1000 copies, 3000 objects, are alive at once.
        if (made.size() == 1000) {
            state.PauseTiming();
            for (auto* m : made) DestroyImmediate(m);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateThreeObjectTemplate_budget_20us)->Unit(benchmark::kMicrosecond);

void BM_RefLiveness_budget_5ns(benchmark::State& state) {
    Register();
    SlidefallTest::HeadlessApp app;
    Ref<SceneObject> r(SceneObject::Create("o"));
    // Nothing destroys the object during the loop, so this times the live answer only.
    for (auto _ : state) benchmark::DoNotOptimize(r.Alive());
}
BENCHMARK(BM_RefLiveness_budget_5ns);

}  // namespace

BENCHMARK_MAIN();
