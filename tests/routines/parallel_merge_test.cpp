// A parallel merge owns the Routines it starts: stopping it stops them, and a child that is stopped
// under it counts as finished, so neither a turn nor a merge is left waiting for ever.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/world.h"
#include "routines/simple_routine.h"
#include "support/headless_app.h"

using namespace Engine;
using SlidefallTest::HeadlessApp;

namespace {

// Empty on purpose: the tests need only a component's ability to host routines.
struct MergeHost : Component {};

// Counts before it waits, so `*n` grows each time the routine runs and stands still once it is
// stopped. The counter must outlive the routine, which keeps the pointer.
Routine Forever(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}

Routine Frames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

// The merge runs on `host` and its children on `target`, two separate objects, so a test can end
// either side alone. `app` is declared first because the members after it create their objects in
// its world.
struct MergeRig {
    HeadlessApp app;
    MergeHost* host = SceneObject::Create("h")->AddComponent<MergeHost>();
    MergeHost* target = SceneObject::Create("t")->AddComponent<MergeHost>();
    int ticks = 0;
    std::vector<std::size_t> singles;
    int all = 0;

    // One endless child and one that ends after two frames, both on `target`.
    RoutineHandle Start() {
        std::vector<Routine> list;
        list.push_back(Forever(&ticks));
        list.push_back(Frames(2));
        // The callbacks record each finished child's index (0 endless, 1 short) and how often the
        // whole merge completed. They capture `this`, so the rig must stay where it is while the
        // merge runs.
        return host->StartRoutine(SimpleRoutine::MergeParallel(
            std::move(list), target, [this](std::size_t i) { singles.push_back(i); },
            [this] { ++all; }));
    }
};

TEST(ParallelMerge, StoppingTheMergeStopsItsChildren) {
    HeadlessApp app;
    auto* host = SceneObject::Create("h")->AddComponent<MergeHost>();
    int n = 0;
    std::vector<Routine> list;
    list.push_back(Forever(&n));
    RoutineHandle h = host->StartRoutine(SimpleRoutine::MergeParallel(std::move(list)));
    app.Step(2);
    host->StopRoutine(h);
    // Sampled after the stop, so any later growth comes from a child that survived it.
    const int before = n;
    app.Step(3);
    EXPECT_EQ(n, before) << "the child of a stopped merge kept running";
    EXPECT_EQ(app.World().Routines().CountForHost(host->HostKey()), 0u);
    host->StopAllRoutines();
}

// What ends the merge itself: its children go with it and no callback runs.
struct MergeEnd {
    // Also becomes the last part of the test's name, so it must be unique in its suite and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(MergeRig&, RoutineHandle)> end;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const MergeEnd& c, std::ostream* os) {
    *os << c.name;
}

class ParallelMergeEnded : public ::testing::TestWithParam<MergeEnd> {};

TEST_P(ParallelMergeEnded, TakesItsChildrenAlongWithoutCallbacks) {
    MergeRig rig;
    RoutineHandle merge = rig.Start();
    // One step only: the two-frame child is still waiting, so no callback can have run before the
    // merge is ended.
    rig.app.Step();
    GetParam().end(rig, merge);
    const int before = rig.ticks;
    // Long enough for the two-frame child to finish and report had it been left running.
    rig.app.Step(4);
    EXPECT_EQ(rig.ticks, before);
    // Counts the whole world, so a child left behind on `target` would show as well.
    EXPECT_EQ(rig.app.World().Routines().Count(), 0u);
    EXPECT_TRUE(rig.singles.empty());
    EXPECT_EQ(rig.all, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Merge, ParallelMergeEnded,
    ::testing::Values(
        MergeEnd{"Stopped", [](MergeRig& r, RoutineHandle h) { r.host->StopRoutine(h); }},
        MergeEnd{"HostDeactivated",
                 [](MergeRig& r, RoutineHandle) { r.host->Owner().SetActive(false); }},
        MergeEnd{"HostDestroyed",
                 [](MergeRig& r, RoutineHandle) { DestroyImmediate(&r.host->Owner()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParallelMerge, AStoppedChildCountsAsFinished) {
    HeadlessApp app;
    auto* host = SceneObject::Create("h")->AddComponent<MergeHost>();
    auto* target = SceneObject::Create("t")->AddComponent<MergeHost>();
    int n = 0;
    bool all = false;
    std::vector<Routine> list;
    list.push_back(Forever(&n));
    // The children go on `target`, so deactivating it leaves the merge itself running on `host`.
    // The callback for single children may be null.
    host->StartRoutine(
        SimpleRoutine::MergeParallel(std::move(list), target, nullptr, [&] { all = true; }));
    app.Step(2);
    target->Owner().SetActive(false);  // stops the children hosted on target
    app.Step(5);
    EXPECT_TRUE(all) << "merge still waiting: "
                     << app.World().Routines().CountForHost(host->HostKey())
                     << " routine(s) on its host";
}

// What stops the children under a running merge: each counts as finished, once.
struct ChildEnd {
    const char* name;
    // Takes no merge handle, unlike MergeEnd: these cases act on the target and leave the merge
    // alone.
    std::function<void(MergeRig&)> end;
};
void PrintTo(const ChildEnd& c, std::ostream* os) {
    *os << c.name;
}

class ParallelMergeChildStopped : public ::testing::TestWithParam<ChildEnd> {};

TEST_P(ParallelMergeChildStopped, ReportsEachChildOnceAndCompletes) {
    MergeRig rig;
    rig.Start();
    rig.app.Step();
    GetParam().end(rig);
    rig.app.Step(4);
    EXPECT_EQ(rig.all, 1);
    // Sorted because the order in which stopped children report is not under test. A child
    // reported twice would still show, as {0, 0, 1}.
    std::vector<std::size_t> sorted = rig.singles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(rig.app.World().Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Merge, ParallelMergeChildStopped,
    ::testing::Values(
        ChildEnd{"TargetStopsItsRoutines", [](MergeRig& r) { r.target->StopAllRoutines(); }},
        ChildEnd{"TargetDeactivated", [](MergeRig& r) { r.target->Owner().SetActive(false); }},
        ChildEnd{"TargetDestroyed", [](MergeRig& r) { DestroyImmediate(&r.target->Owner()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParallelMerge, AChildThatCannotStartCountsAsFinished) {
    MergeRig rig;
    // Must come before Start, so that the children are refused at the outset and not stopped while
    // running.
    rig.target->Owner().SetActive(false);
    rig.Start();  // the target refuses both children, with an error each
    rig.app.Step(2);
    EXPECT_EQ(rig.all, 1);
    // Compared unsorted: refused children report in list order, 0 and then 1.
    EXPECT_EQ(rig.singles, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(rig.app.World().Routines().Count(), 0u);
}

}  // namespace
