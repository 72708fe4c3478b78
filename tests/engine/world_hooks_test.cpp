// Destruction from inside hooks: a hook destroying its own owner in every phase, and hooks that
// change the walk they run in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/resources.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"
#include "world_fixture.h"
#include "world_probe.h"

using namespace Engine;
using namespace WorldTesting;
using SlidefallTest::HeadlessApp;

namespace {

// ---- destruction from inside hooks ----

enum class Phase { Create, Enable, Start, FixedUpdate, Update, LateUpdate, Disable, Destroy };

const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::Create:
            return "Create";
        case Phase::Enable:
            return "Enable";
        case Phase::Start:
            return "Start";
        case Phase::FixedUpdate:
            return "FixedUpdate";
        case Phase::Update:
            return "Update";
        case Phase::LateUpdate:
            return "LateUpdate";
        case Phase::Disable:
            return "Disable";
        case Phase::Destroy:
            return "Destroy";
    }
    return "?";
}

// Journals "<label>.<phase>" for every hook and runs `act` in the hook of phase `when`.
class Actor : public Component {
  public:
    std::string label = "actor";
    Phase when = Phase::Update;
    std::function<void(Actor&)> act;

  protected:
    void Hook(Phase p) {
        Journal().push_back(label + "." + PhaseName(p));
        if (p != when || !act) return;
        auto a = act;  // the hook may destroy this component, and `act` with it
        a(*this);
    }
    void OnCreate() override { Hook(Phase::Create); }
    void OnEnable() override { Hook(Phase::Enable); }
    void OnStart() override { Hook(Phase::Start); }
    void OnFixedUpdate() override { Hook(Phase::FixedUpdate); }
    void OnUpdate() override { Hook(Phase::Update); }
    void OnLateUpdate() override { Hook(Phase::LateUpdate); }
    void OnDisable() override { Hook(Phase::Disable); }
    void OnDestroy() override { Hook(Phase::Destroy); }
};

// An actor on a new object, created inactive so that its creation hooks run with `act` set.
Actor* MakeActor(const std::string& name, Phase when, std::function<void(Actor&)> act) {
    SceneObject* o = SceneObject::Create(name);
    o->SetActive(false);
    auto* a = o->AddComponent<Actor>();
    a->label = name;
    a->when = when;
    a->act = std::move(act);
    return a;
}

// Sound bookkeeping and no error logged.
void ExpectSoundWorld(HeadlessApp& app) {
    EXPECT_THAT(app.World().InvariantProblems(), ::testing::IsEmpty());
    EXPECT_THAT(app.Logs().Messages(LogLevel::Error), ::testing::IsEmpty());
}

// How a case brings its hook about.
enum class Trigger { Activate, Frames, Deactivate, DestroyComponent };

struct OwnOwnerCase {
    const char* name;
    Phase when;
    Trigger how;
};
void PrintTo(const OwnOwnerCase& c, std::ostream* os) {
    *os << c.name;
}

class HookDestroysItsOwnOwner : public ::testing::TestWithParam<OwnOwnerCase> {};

TEST_P(HookDestroysItsOwnOwner, EveryRefEmptiesAndTheWorldStaysSound) {
    HeadlessApp app;
    const OwnOwnerCase& c = GetParam();
    Journal().clear();
    Actor* a = MakeActor("o", c.when, [](Actor& self) { DestroyImmediate(&self.Owner()); });
    Ref<SceneObject> owner(&a->Owner());
    Ref<Actor> actor(a);
    switch (c.how) {
        case Trigger::Activate:
            a->Owner().SetActive(true);
            break;
        case Trigger::Frames:
            a->Owner().SetActive(true);
            app.Step(3);
            break;
        case Trigger::Deactivate:
            a->Owner().SetActive(true);
            a->Owner().SetActive(false);
            break;
        case Trigger::DestroyComponent:
            a->Owner().SetActive(true);
            DestroyImmediate(a);
            break;
    }
    EXPECT_FALSE(owner);
    EXPECT_FALSE(actor);
    // Each hook ran at most once: nothing ran on the object after it went.
    for (const std::string& entry : Journal())
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), entry), 1) << entry;
    app.Step();
    ExpectSoundWorld(app);
}

INSTANTIATE_TEST_SUITE_P(
    World, HookDestroysItsOwnOwner,
    ::testing::Values(
        OwnOwnerCase{"OnCreate", Phase::Create, Trigger::Activate},
        OwnOwnerCase{"OnEnable", Phase::Enable, Trigger::Activate},
        OwnOwnerCase{"OnStart", Phase::Start, Trigger::Frames},
        OwnOwnerCase{"OnFixedUpdate", Phase::FixedUpdate, Trigger::Frames},
        OwnOwnerCase{"OnUpdate", Phase::Update, Trigger::Frames},
        OwnOwnerCase{"OnLateUpdate", Phase::LateUpdate, Trigger::Frames},
        OwnOwnerCase{"OnDisableOnDeactivation", Phase::Disable, Trigger::Deactivate},
        // the component alone is destroyed and its hook takes the owner along
        OwnOwnerCase{"OnDisableOfDestroyedComponent", Phase::Disable, Trigger::DestroyComponent},
        OwnOwnerCase{"OnDestroyOfDestroyedComponent", Phase::Destroy, Trigger::DestroyComponent}),
    [](const auto& info) { return std::string(info.param.name); });

// In each walk of the frame, the first of three objects destroys the second and makes a new one:
// the destroyed one runs no hook of that walk, the new one joins from the next frame on.
class HookChangesTheWalk : public ::testing::TestWithParam<Phase> {};

TEST_P(HookChangesTheWalk, ADestroyedLaterSiblingIsSkippedAndANewObjectWaitsItsTurn) {
    HeadlessApp app;
    const Phase phase = GetParam();
    Ref<Actor> second;
    bool acted = false;
    Actor* first = MakeActor("first", phase, [&](Actor&) {
        if (acted) return;
        acted = true;
        DestroyImmediate(&second->Owner());
        MakeActor("made", phase, nullptr)->Owner().SetActive(true);
    });
    second = MakeActor("second", phase, nullptr);
    Actor* third = MakeActor("third", phase, nullptr);
    Journal().clear();
    first->Owner().SetActive(true);
    second->Owner().SetActive(true);
    third->Owner().SetActive(true);
    app.Step(4);  // fixed steps come every 0.02 s, not in every frame
    ASSERT_TRUE(acted);
    EXPECT_FALSE(second);
    const auto& j = Journal();
    const std::string hook = PhaseName(phase);
    const auto actedAt = std::find(j.begin(), j.end(), "first." + hook);
    ASSERT_NE(actedAt, j.end());
    // After the act, within the same walk: "third" ran this phase, "second" never did again.
    EXPECT_EQ(std::count(actedAt, j.end(), "second." + hook), 0);
    EXPECT_NE(std::find(actedAt, j.end(), "third." + hook), j.end());
    // "made" took its start before its first update.
    const auto madeStart = std::find(j.begin(), j.end(), "made.Start");
    const auto madeUpdate = std::find(j.begin(), j.end(), "made.Update");
    EXPECT_NE(madeStart, j.end());
    EXPECT_LT(madeStart, madeUpdate);
    ExpectSoundWorld(app);
}

INSTANTIATE_TEST_SUITE_P(World, HookChangesTheWalk,
                         ::testing::Values(Phase::Start, Phase::FixedUpdate, Phase::Update,
                                           Phase::LateUpdate),
                         [](const auto& info) { return std::string(PhaseName(info.param)); });

// The update walk as a whole: a destroyed later sibling does not update, the new object starts
// and updates from the next frame on.
TEST_F(WorldTest, UpdateWalkSkipsADestroyedSiblingAndTakesANewObjectNextFrame) {
    std::vector<std::string> seen;
    auto note = [&seen](Actor& a) { seen.push_back(a.label); };
    Actor* a = MakeActor("a", Phase::Update, note);
    Actor* b = MakeActor("b", Phase::Update, note);
    a->Owner().SetActive(true);
    b->Owner().SetActive(true);
    app.Step();
    seen.clear();
    a->act = [&, b](Actor& self) {
        seen.push_back(self.label);
        DestroyImmediate(&b->Owner());
        MakeActor("c", Phase::Update, note)->Owner().SetActive(true);
    };
    app.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    a->act = note;
    seen.clear();
    app.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
    ExpectSoundWorld(app);
}

Routine DestroyHostThenCount(Component* host, int* after) {
    co_await NextFrame();
    DestroyImmediate(&host->Owner());  // its own host goes while this frame runs
    ++*after;
    co_await NextFrame();
    ++*after;
}

TEST_F(WorldTest, ARoutineThatDestroysItsOwnHostEndsAtItsNextSuspension) {
    auto* host = SceneObject::Create("s")->AddComponent<Probe>();
    int after = 0;
    host->StartRoutine(DestroyHostThenCount(host, &after));
    app.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(app.World().Routines().Count(), 0u);
    ExpectSoundWorld(app);
}

}  // namespace
