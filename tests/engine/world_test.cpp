// Lifecycle, destruction, activation, cloning and scene loading of the engine's world.
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "support/headless_app.h"
#include "world_probe.h"

using namespace Engine;
using SlidefallTest::HeadlessApp;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every hook it receives into the journal as "<name>.<hook>".
class Probe : public Component {
  public:
    std::string label = "probe";
    Ref<SceneObject> other;
    Ref<Probe> peer;
    int number = 0;
    void Fields(FieldVisitor& f) override {
        f("label", label);
        f("other", other);
        f("peer", peer);
        f("number", number);
    }
    bool throwOnUpdate = false;

  protected:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override {
        Note("OnUpdate");
        if (throwOnUpdate) throw std::runtime_error("boom");
    }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

void RegisterProbe() {
    TypeCatalog::Instance().Register<Probe, Component>("Probe");
}

Probe* AddProbe(SceneObject* o, const std::string& label) {
    auto* p = o->AddComponent<Probe>();
    p->label = label;
    return p;
}

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterProbe();
        Journal().clear();
    }
    HeadlessApp app;
};

TEST_F(WorldTest, HooksRunInFrameOrder) {
    SceneObject* o = SceneObject::Create("a");
    Probe* p = o->AddComponent<Probe>();  // hooks run inside AddComponent with the default label
    p->label = "a";
    app.Step(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.OnCreate", "probe.OnEnable", "a.OnStart",
                                                   "a.OnUpdate", "a.OnLateUpdate", "a.OnUpdate",
                                                   "a.OnLateUpdate"}));
}

TEST_F(WorldTest, ObjectCreatedInactiveGetsCreationHooksAtFirstActivation) {
    SceneObject* o = SceneObject::Create("a");
    o->SetActive(false);
    AddProbe(o, "a");
    app.Step();
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnCreate", "a.OnEnable"}));
    Journal().clear();
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(WorldTest, DeferredDestroyKeepsObjectAliveUntilAfterUpdatePhase) {
    SceneObject* target = SceneObject::Create("target");
    Ref<SceneObject> ref(target);
    Ref<Probe> childProbe(AddProbe(SceneObject::Create("child", &target->transform()), "child"));
    AddProbe(target, "target");
    app.Step();
    Journal().clear();
    Destroy(target);
    EXPECT_TRUE(ref.Alive());  // still there for the rest of the frame
    app.Step();
    EXPECT_FALSE(ref.Alive());
    EXPECT_FALSE(childProbe.Alive());
    // It still updated in the frame of the call's next frame? No: destroyed at step 9 of the frame
    // in which Destroy was called (here: before the frame ran, so the next flush).
    auto& j = Journal();
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("target.OnUpdate"), pos("target.OnDisable"));
    EXPECT_LT(pos("child.OnDestroy"), pos("target.OnDestroy"));  // children first
    EXPECT_LT(pos("target.OnDisable"), pos("target.OnDestroy"));
}

TEST_F(WorldTest, DestroyImmediateEmptiesEveryRefAtOnce) {
    SceneObject* o = SceneObject::Create("o");
    Ref<Probe> p(AddProbe(o, "o"));
    Ref<SceneObject> r(o);
    DestroyImmediate(o);
    EXPECT_FALSE(p);
    EXPECT_FALSE(r);
    EXPECT_EQ(p.Get(), nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.OnCreate", "probe.OnEnable",
                                                   "o.OnDisable", "o.OnDestroy"}));
}

TEST_F(WorldTest, ThrowingHookIsLoggedAndFrameGoesOn) {
    Probe* bad = AddProbe(SceneObject::Create("bad"), "bad");
    bad->throwOnUpdate = true;
    AddProbe(SceneObject::Create("good"), "good");
    app.Step();
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Error, "Exception in Probe.OnUpdate on \"bad\": boom"))
        << app.Problems();
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "good.OnLateUpdate"), Journal().end());
}

TEST_F(WorldTest, InstantiateRemapsReferencesInsideTheCloneAndKeepsOutsideOnes) {
    SceneObject* outside = SceneObject::Create("outside");
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", &root->transform());
    Probe* rp = AddProbe(root, "root");
    Probe* cp = AddProbe(child, "child");
    rp->other = child;
    rp->peer = cp;
    cp->other = outside;
    cp->peer = rp;
    cp->number = 7;
    root->transform().SetLocalPosition({1, 2, 0});

    Probe* cloneProbe = Instantiate(rp, Vector3{5, 5, 0});
    ASSERT_NE(cloneProbe, nullptr);
    ASSERT_NE(cloneProbe, rp);
    SceneObject& clone = cloneProbe->Owner();
    ASSERT_EQ(clone.transform().ChildCount(), 1);
    SceneObject& cloneChild = clone.transform().GetChild(0)->Owner();
    EXPECT_EQ(cloneProbe->other.Get(), &cloneChild);
    Probe* cloneChildProbe = cloneChild.GetComponent<Probe>();
    EXPECT_EQ(cloneProbe->peer.Get(), cloneChildProbe);
    EXPECT_EQ(cloneChildProbe->other.Get(), outside);  // outside the tree: kept
    EXPECT_EQ(cloneChildProbe->peer.Get(), cloneProbe);
    EXPECT_EQ(cloneChildProbe->number, 7);
    EXPECT_EQ(clone.transform().Position(), (Vector3{5, 5, 0}));
}

TEST_F(WorldTest, InstantiateIntoTheOriginalsOwnSubtreeClonesOnce) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject::Create("child", &root->transform());
    SceneObject* clone = Instantiate(root, &root->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(root->transform().ChildCount(), 2);
    EXPECT_EQ(clone->transform().ChildCount(), 1);
}

TEST_F(WorldTest, DeactivationStopsHostedRoutines) {
    SceneObject* o = SceneObject::Create("o");
    Probe* p = AddProbe(o, "o");
    struct Counter {
        static Routine Count(int* n) {
            for (;;) {
                ++*n;
                co_await NextFrame();
            }
        }
    };
    int n = 0;
    p->StartRoutine(Counter::Count(&n));
    app.Step(2);
    EXPECT_EQ(n, 3);
    o->SetActive(false);
    app.Step(2);
    EXPECT_EQ(n, 3);
}

class SceneFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterProbe();
        Journal().clear();
        root_ = SlidefallTest::MakeTempFolder("slidefall-res");
        std::filesystem::create_directories(root_ / "Scenes");
        std::filesystem::create_directories(root_ / "Templates");
        Write("Scenes/BuildSettings.json", R"({"scenes": ["First", "Second"]})");
        Write("Scenes/First.json", R"({"objects": [
            {"id": "a", "name": "A", "components": [{"class": "Probe", "label": "a",
                "other": {"object": "b"}, "peer": {"object": "b", "component": "Probe"}}]},
            {"id": "b", "name": "B", "position": [1, 2, 3],
             "components": [{"class": "Probe", "label": "b"}],
             "children": [{"name": "C", "active": false}]}]})");
        Write("Scenes/Second.json", R"({"objects": [{"name": "Only"}]})");
        Write("Templates/Thing.json",
              R"({"name": "Thing", "components": [{"class": "Probe", "label": "t", "number": 3}],
            "children": [{"name": "Part", "components": [{"class": "Probe", "label": "part"}]}]})");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    HeadlessApp::Options Opts() {
        HeadlessApp::Options o;
        o.resourceRoot = root_;
        return o;
    }
    std::filesystem::path root_;
};

TEST_F(SceneFilesTest, SceneLoadsObjectsReferencesAndBuildIndex) {
    HeadlessApp app(Opts());
    int loaded = 0;
    app.World().Scenes().sceneLoaded.Subscribe(this, [&](Scene& s) {
        ++loaded;
        EXPECT_EQ(s.Name(), "First");
    });
    app.LoadScene("First");
    EXPECT_EQ(loaded, 1);
    SceneObject* a = app.World().Find("A");
    SceneObject* b = app.World().Find("B");
    ASSERT_TRUE(a && b) << app.Problems();
    EXPECT_EQ(a->GetComponent<Probe>()->other.Get(), b);
    EXPECT_EQ(a->GetComponent<Probe>()->peer.Get(), b->GetComponent<Probe>());
    EXPECT_EQ(b->transform().Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(app.World().Scenes().ActiveScene()->BuildIndex(), 0);
    EXPECT_FALSE(b->transform().GetChild(0)->Owner().ActiveSelf());
}

TEST_F(SceneFilesTest, SceneLoadHappensNextFrameAndKeepsSurvivors) {
    HeadlessApp app(Opts());
    app.LoadScene("First");
    Ref<SceneObject> a(app.World().Find("A"));
    Ref<SceneObject> b(app.World().Find("B"));
    b->SetSurviveSceneLoads();
    app.World().Scenes().RequestSceneLoad(1);
    EXPECT_TRUE(a);
    app.Step();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_NE(app.World().Find("Only"), nullptr);
    EXPECT_EQ(app.World().Scenes().ActiveScene()->Name(), "Second");
}

TEST_F(SceneFilesTest, TemplateLoadsOnceAndInstantiatesActive) {
    HeadlessApp app(Opts());
    SceneObject* t = Resources::LoadTemplate("Templates/Thing");
    ASSERT_NE(t, nullptr) << app.Problems();
    EXPECT_EQ(Resources::LoadTemplate("Templates/Thing"), t);
    EXPECT_FALSE(t->ActiveInHierarchy());
    EXPECT_TRUE(Journal().empty());  // templates get no hooks
    SceneObject* a = Instantiate(t);
    SceneObject* b = Instantiate(t, Vector3{2, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetComponent<Probe>()->number, 3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "part.OnCreate"), 2);
}

// A scene whose one object holds a chain of `depth` objects, each the only child of the last.
std::string NestedObjects(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) s += R"({"name": "level", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

struct BadFile {
    const char* name;
    std::string scene;
    const char* expected;  // a piece of the logged error
};

class BadSceneTest : public SceneFilesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneTest, BadDataIsReportedWithFileAndPlaceAndTheRestLoads) {
    const BadFile& bad = GetParam();
    Write("Scenes/Bad.json", bad.scene);
    HeadlessApp app(Opts());
    app.LoadScene("Bad");
    auto errors = app.Logs().Messages(LogLevel::Error);
    ASSERT_FALSE(errors.empty()) << bad.name;
    EXPECT_NE(errors.front().find("Scenes/Bad.json"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(bad.expected), std::string::npos) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneTest,
    ::testing::Values(
        BadFile{"malformed", R"({"objects": [ {"name": "A" ]})", "at byte 28: malformed JSON"},
        BadFile{
            "wrong type",
            R"({"objects": [{"name": "A", "components": [{"class": "Probe", "number": "x"}]}]})",
            "at /objects/0/components/0/number: expected an integer"},
        BadFile{"unknown class", R"({"objects": [{"components": [{"class": "Nope"}]}]})",
                "unknown component class \"Nope\""},
        BadFile{"missing object",
                R"({"objects": [{"components": [{"class": "Probe", "other": {"object": "zz"}}]}]})",
                "reference to a missing object \"zz\""},
        BadFile{
            "missing template",
            R"({"objects": [{"components": [{"class": "Probe", "other": {"template": "Templates/None"}}]}]})",
            "reference to a missing template"},
        BadFile{"number beyond double", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})",
                "unusable JSON"},
        BadFile{"name not a string", R"({"objects": [{"name": 5}]})",
                "at /objects/0/name: expected a string"},
        BadFile{
            "path escape",
            R"({"objects": [{"components": [{"class": "Probe", "other": {"template": "../etc/passwd"}}]}]})",
            "may not leave the resource folder"},
        // Deep trees are refused at a fixed depth, once, before any walk of them can overflow the
        // stack (20,000 levels crashed a release build).
        BadFile{"objects nested too deep", NestedObjects(300),
                "objects are nested more than 256 deep"},
        BadFile{"JSON nested too deep",
                "{\"objects\": " + std::string(20000, '[') + std::string(20000, ']') + "}",
                "at byte 1035: JSON nested more than 1024 deep"}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(ResourcePaths, RefusesPathsThatLeaveTheFolder) {
    for (const char* p : {"../x", "a/../../b", "/etc/passwd", "a\\b", "C:/x"})
        EXPECT_THROW(Resources::FullPath(p), DataError) << p;
    EXPECT_NO_THROW(Resources::FullPath("Presets/a..b"));
}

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

// ---- scene teardown when destruction hooks keep making objects ----

Ref<SceneObject> lastSpawn;
int spawnBudget = 0;
int respawnerDestroys = 0;

// Makes another of its kind when destroyed, while the budget lasts.
struct Respawner : Component {
  protected:
    void OnDestroy() override {
        ++respawnerDestroys;
        if (spawnBudget-- <= 0) return;
        SceneObject* o = SceneObject::Create("again");
        o->AddComponent<Respawner>();
        lastSpawn = o;
    }
};

struct TeardownCase {
    const char* name;
    int budget;
    int destroyHooks;  // OnDestroy calls during the load
    bool reported;
};
void PrintTo(const TeardownCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneTeardown : public SceneFilesTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(SceneTeardown, LeavesNoObjectOfAFreedSceneAndReportsHooksThatKeepCreating) {
    const TeardownCase& c = GetParam();
    TypeCatalog::Instance().Register<Respawner, Component>("Respawner");
    HeadlessApp app(Opts());
    SceneObject::Create("first")->AddComponent<Respawner>();
    spawnBudget = c.budget;
    respawnerDestroys = 0;
    lastSpawn = nullptr;
    app.LoadScene("Second");
    EXPECT_FALSE(lastSpawn) << "an object made by a destruction hook outlived the load";
    EXPECT_EQ(respawnerDestroys, c.destroyHooks);
    const auto errors = app.Logs().Messages(LogLevel::Error);
    if (c.reported) {
        ASSERT_EQ(errors.size(), 1u) << app.Problems();
        EXPECT_THAT(errors[0], ::testing::HasSubstr("still creating objects after 8 passes"));
        EXPECT_THAT(errors[0], ::testing::HasSubstr("\"again\" (Respawner)"));
        EXPECT_THAT(errors[0], ::testing::HasSubstr("1 object(s) destroyed without their hooks"));
    } else {
        EXPECT_THAT(errors, ::testing::IsEmpty());
    }
    EXPECT_NE(app.World().Find("Only"), nullptr);
    spawnBudget = 0;
    DestroyImmediate(lastSpawn.Get());
    app.Step();
    EXPECT_THAT(app.World().InvariantProblems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(World, SceneTeardown,
                         ::testing::Values(TeardownCase{"HooksThatStop", 3, 4, false},
                                           TeardownCase{"HooksThatNeverStop", 20, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the end-of-frame check of the world's bookkeeping ----

TEST_F(WorldTest, InvariantCheckFindsADestroyedObjectLeftInAWalkList) {
    SceneObject* ghost = SceneObject::Create("ghost");
    auto& roots = WorldProbe::RootsOf(*ghost);
    Transform* stale = &ghost->transform();
    DestroyImmediate(ghost);
    EXPECT_THAT(app.World().InvariantProblems(), ::testing::IsEmpty());
    roots.push_back(stale);  // the planted fault: a freed object still listed (never read here)
    EXPECT_THAT(app.World().InvariantProblems(),
                ::testing::ElementsAre(
                    "the roots of scene \"Untitled\" holds an object that is not alive"));
    WorldProbe::Remove(roots, stale);
}

TEST_F(WorldTest, EndOfFrameCheckLogsAnObjectListedUnderTheWrongParent) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds leave the end-of-frame check out";
#endif
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    app.Step();
    auto& roots = WorldProbe::RootsOf(*parent);
    roots.push_back(&child->transform());  // the planted fault: a child also listed as a root
    WorldProbe::StructureChanged();
    app.Step();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error,
                                    "World check: \"child\" is listed in the roots of scene "
                                    "\"Untitled\" but its parent link differs"))
        << app.Problems();
    WorldProbe::Remove(roots, &child->transform());
    app.Logs().Clear();  // the planted fault was found; the harness need not fail the test for it
}

}  // namespace
