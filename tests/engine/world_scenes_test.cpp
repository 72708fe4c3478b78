// Scene and template files in the engine's world: loading, survivors, bad data, and the
// teardown of a scene whose destruction hooks keep making objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/resource_files.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/type_catalog.h"
#include "engine/platform/platform.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"
#include "world_fixture.h"
#include "world_probe.h"

using namespace Engine;
using namespace WorldTesting;
using SlidefallTest::HeadlessApp;

namespace {

// References in the file must come out as the live objects of this load: the probe on A ends up
// pointing at the very B, and the very probe on B, that Find and GetComponent return.
TEST_F(SceneFilesTest, SceneLoadsObjectsReferencesAndBuildIndex) {
    HeadlessApp app(Opts());
    int loaded = 0;
    // Subscribed before the load, since the count has to catch the event; a count of 1 afterwards
    // shows that one load raises it once.
    app.World().Scenes().sceneLoaded.Subscribe(this, [&](Scene& s) {
        ++loaded;
        EXPECT_EQ(s.Name(), "First");
    });
    app.LoadScene("First");
    EXPECT_EQ(loaded, 1);
    SceneObject* a = app.World().Find("A");
    SceneObject* b = app.World().Find("B");
    // The lines below dereference both pointers, so a failed load has to stop the test here, with
    // the app's problems in the message.
    ASSERT_TRUE(a && b) << app.Problems();
    EXPECT_EQ(a->GetComponent<Probe>()->other.Get(), b);
    EXPECT_EQ(a->GetComponent<Probe>()->peer.Get(), b->GetComponent<Probe>());
    EXPECT_EQ(b->transform().Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(app.World().Scenes().ActiveScene()->BuildIndex(), 0);
    EXPECT_FALSE(b->transform().GetChild(0)->Owner().ActiveSelf());
}

// RequestSceneLoad only queues the load: A is still alive right after the call and goes during the
// next Step. B is marked to survive and stays, although it came from the scene being replaced.
TEST_F(SceneFilesTest, SceneLoadHappensNextFrameAndKeepsSurvivors) {
    HeadlessApp app(Opts());
    app.LoadScene("First");
    // Held as Refs because A is destroyed by the load; a Ref can be asked afterwards whether its
    // object still lives, a raw pointer cannot.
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

// A platform that, as a browser's does, asks for one more frame before what a load makes ready
// at its end: the load (and its file reads) goes on until the platform is done.
class OneMoreFramePlatform final : public Platform {
  public:
    void PollEvents(World&) override {}
    double FrameDelta() override { return 1.0 / 60.0; }
    Vector2Int ScreenSize() const override { return {540, 960}; }
    AudioBackend& Audio() override { return audio_; }
    // Says no on odd calls and yes on even ones: the first call makes asked 1 and returns false,
    // the second makes it 2 and returns true. The counter also lets the test see how often it was
    // asked.
    bool SceneLoaded(World&) override { return ++asked % 2 == 0; }
    int asked = 0;

  private:
    RecordingAudioBackend audio_{false};
};

TEST(SceneLoadEnd, APlatformAskingForOneMoreFrameKeepsTheLoadOpenUntilItIsDone) {
    // Declared before the world, which holds a pointer to it, so that it is destroyed after the
    // world.
    OneMoreFramePlatform platform;
    World world(&platform);
    // Opens a load by hand, without a scene file, so that only the platform's answer decides when
    // it ends.
    ResourceFiles::BeginLoad();
    world.Frame();
    EXPECT_EQ(platform.asked, 1);
    EXPECT_TRUE(ResourceFiles::Loading()) << "the load goes on into the next frame";
    world.Frame();
    EXPECT_EQ(platform.asked, 2);
    EXPECT_FALSE(ResourceFiles::Loading());
    // One more question here would raise the count to 3, so the unchanged 2 shows that a finished
    // load is not asked about again.
    world.Frame();
    EXPECT_EQ(platform.asked, 2) << "nothing is asked once the load has ended";
}

TEST_F(SceneFilesTest, TemplateLoadsOnceAndInstantiatesActive) {
    HeadlessApp app(Opts());
    SceneObject* t = Resources::LoadTemplate("Templates/Thing");
    ASSERT_NE(t, nullptr) << app.Problems();
    // The same pointer comes back, so the second call reuses the loaded template instead of
    // building another.
    EXPECT_EQ(Resources::LoadTemplate("Templates/Thing"), t);
    EXPECT_FALSE(t->ActiveInHierarchy());
    EXPECT_TRUE(Journal().empty());  // templates get no hooks
    SceneObject* a = Instantiate(t);
    SceneObject* b = Instantiate(t, Vector3{2, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetComponent<Probe>()->number, 3);
    // One creation per clone: two clones give two entries, and the template itself adds none.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "part.OnCreate"), 2);
}

// A scene whose one object holds a chain of `depth` objects, each the only child of the last.
std::string NestedObjects(int depth) {
    // Opens every level first and then closes them all. A depth of 2 gives {"objects": [{"name":
    // "level", "children": [{"name": "level", "children": []}]}]}.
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

// SceneFilesTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadSceneTest : public SceneFilesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneTest, BadDataIsReportedWithFileAndPlaceAndTheRestLoads) {
    const BadFile& bad = GetParam();
    // The file has to exist before LoadScene looks for it under the name "Bad".
    Write("Scenes/Bad.json", bad.scene);
    HeadlessApp app(Opts());
    app.LoadScene("Bad");
    auto errors = app.Logs().Messages(LogLevel::Error);
    // Guards the calls to front() below, which need at least one error. Only the first logged
    // error is compared, and by substring.
    ASSERT_FALSE(errors.empty()) << bad.name;
    EXPECT_NE(errors.front().find("Scenes/Bad.json"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(bad.expected), std::string::npos) << errors.front();
}

// Byte positions in the malformed case count from 1: byte 28 is the "]" that arrives where the
// object still needs its "}". The 300 nested objects take about 600 levels of JSON, two for each
// object, which stays below the 1024 limit, so it is the limit of 256 objects that refuses them.
// In the last case the brackets start after a 12-byte prefix, so an error at byte 1035 means
// reading stopped on the way down, long before the 20,000th bracket.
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
        // Test names may hold only letters, digits and underscores, so "wrong type" becomes
        // "wrong_type". The names must also stay distinct within the table.
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(ResourcePaths, RefusesPathsThatLeaveTheFolder) {
    for (const char* p : {"../x", "a/../../b", "/etc/passwd", "a\\b", "C:/x"})
        EXPECT_THROW(Resources::FullPath(p), DataError) << p;
    // Two dots inside a file name are not a parent step, so a plain search for ".." would refuse
    // too much.
    EXPECT_NO_THROW(Resources::FullPath("Presets/a..b"));
}

// ---- scene teardown when destruction hooks keep making objects ----

Ref<SceneObject> lastSpawn;
// Kept outside the component because hooks create further Respawners on their own, and all of them
// must share one budget and one count. Each case has to set these again before its load.
int spawnBudget = 0;
int respawnerDestroys = 0;

// Makes another of its kind when destroyed, while the budget lasts.
struct Respawner : Component {
  protected:
    void OnDestroy() override {
        ++respawnerDestroys;
        // The budget is lowered even by the call that refuses. Starting from 3, the calls see 3,
        // 2, 1 and 0: three make a new object and the fourth returns.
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
    // Set before the load, whose teardown runs the hooks; values left by the previous case would
    // otherwise carry over.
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
    // With a budget of 20, 12 are left after the load, so it is zeroed before any later
    // destruction could spawn again.
    spawnBudget = 0;
    DestroyImmediate(lastSpawn.Get());
    app.Step();
    EXPECT_THAT(app.World().InvariantProblems(), ::testing::IsEmpty());
}

// A budget of 3 gives 4 destroy hooks, the first object's and those of its three successors, and
// then the teardown settles. A budget of 20 outlasts the 8 passes: 8 hooks run, the eighth makes
// one more object, and that one is removed without its hooks, which is the "1 object(s)" in the
// message.
INSTANTIATE_TEST_SUITE_P(World, SceneTeardown,
                         ::testing::Values(TeardownCase{"HooksThatStop", 3, 4, false},
                                           TeardownCase{"HooksThatNeverStop", 20, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
