// The world's scenes: requests for the next frame, survivors, the default scene and the order of a
// load's hooks against the frame's steps.
#include "engine/scene/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <variant>

#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"

using namespace Engine;
using SlidefallTest::HeadlessApp;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Writes the hooks of its owner into the journal as "<object>.<hook>".
class HookRecorder : public Component {
  public:
    // Static, so that the test can read what a component wrote after the component and its scene
    // are destroyed.
    static inline std::vector<std::string> journal;

  protected:
    void Note(const char* hook) { journal.push_back(Owner().Name() + "." + hook); }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Two scenes in the build settings: First holds A (child A1) and B (child B1), Second holds S.
class SceneManagerTest : public ::testing::Test {
  protected:
    // The order matters: the component class is registered and the scene files are written before
    // the app that uses them is built, and the subscription needs the app's world.
    void SetUp() override {
        TypeCatalog::Instance().Register<HookRecorder, Component>("HookRecorder");
        Journal().clear();
        root_ = SlidefallTest::MakeTempFolder("slidefall-scenes");
        std::filesystem::create_directories(root_ / "Scenes");
        // The position in this list is the build index: First is 0 and Second is 1.
        Write("BuildSettings", R"({"scenes": ["First", "Second"]})");
        // A1 carries no recorder and so never shows up in the journal; a test that cares about it
        // has to hold a Ref to it.
        Write("First", R"({"objects": [
            {"name": "A", "components": [{"class": "HookRecorder"}], "children": [{"name": "A1"}]},
            {"name": "B", "components": [{"class": "HookRecorder"}],
             "children": [{"name": "B1", "components": [{"class": "HookRecorder"}]}]}]})");
        Write("Second",
              R"({"objects": [{"name": "S", "components": [{"class": "HookRecorder"}]}]})");
        HeadlessApp::Options o;
        o.resourceRoot = root_;
        app_.emplace(o);
        // Also checks on each load that the new scene is already the active one when the
        // subscribers hear of it.
        Scenes().sceneLoaded.Subscribe(this, [this](Scene& s) {
            Journal().push_back("loaded " + s.Name());
            EXPECT_EQ(&s, Scenes().ActiveScene());
        });
    }
    // The app goes first, while the folder it was given as its resource root still exists.
    void TearDown() override {
        app_.reset();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& scene, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete for the next reader.
        std::ofstream(root_ / "Scenes" / (scene + ".json")) << text;
    }
    static std::vector<std::string>& Journal() { return HookRecorder::journal; }
    HeadlessApp& App() { return *app_; }
    SceneManager& Scenes() { return app_->World().Scenes(); }
    // Counts the entries written by the sceneLoaded subscriber. Hook entries begin with an
    // object's name, and no object in these scenes has one that starts with "loaded".
    int Loads() const {
        return static_cast<int>(
            std::count_if(Journal().begin(), Journal().end(),
                          [](const std::string& e) { return e.starts_with("loaded"); }));
    }

    std::filesystem::path root_;
    // Optional, so that SetUp can write the files before the app is constructed and TearDown can
    // destroy it at a chosen moment.
    std::optional<HeadlessApp> app_;
};

TEST_F(SceneManagerTest, ObjectsMadeBeforeAnyLoadLiveInADefaultSceneThatTheFirstLoadReplaces) {
    Ref<SceneObject> early(SceneObject::Create("early"));
    ASSERT_NE(Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(early->GetScene(), Scenes().ActiveScene());
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Untitled");
    EXPECT_EQ(Scenes().LoadedScenes().size(), 1u);

    Scenes().LoadSceneNow("First");
    // A Ref turns false once its object is destroyed, which shows that the default scene's
    // contents went with it and were not carried over.
    EXPECT_FALSE(early);
    ASSERT_EQ(Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(Scenes().LoadedScenes().front().get(), Scenes().ActiveScene());
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "First");
    EXPECT_EQ(SceneManager::GetActiveScene(), Scenes().ActiveScene());
}

// The old scene goes (its hooks run) before the new one is built; sceneLoaded comes after the new
// objects' creation hooks, and a load asked for in the previous frame happens before that frame's
// starts.
TEST_F(SceneManagerTest, LoadRunsTeardownThenCreationHooksThenSceneLoadedThenStarts) {
    Scenes().LoadSceneNow("Second");
    EXPECT_THAT(Journal(), ElementsAre("S.OnCreate", "S.OnEnable", "loaded Second"));
    // Lets S have its OnStart before the journal is cleared, so that the list below holds nothing
    // but the effects of the requested load.
    App().Step();
    Journal().clear();

    SceneManager::LoadScene("First");
    EXPECT_TRUE(Journal().empty()) << "a requested load waits for the next frame";
    App().Step();
    // A single Step does the load and the starts. Creation goes object by object, parent before
    // child, with OnCreate directly followed by OnEnable; the OnStart calls wait until the whole
    // scene exists and sceneLoaded has been raised.
    EXPECT_THAT(Journal(), ElementsAre("S.OnDisable", "S.OnDestroy", "A.OnCreate", "A.OnEnable",
                                       "B.OnCreate", "B.OnEnable", "B1.OnCreate", "B1.OnEnable",
                                       "loaded First", "A.OnStart", "B.OnStart", "B1.OnStart"));
}

struct RequestCase {
    const char* what;
    std::vector<std::variant<std::string, int>> requests;  // in one frame, through the facade
    std::string sceneAfter;
    int loads;
    std::string error;  // part of the one error logged, or "" for none
};

class SceneRequests : public SceneManagerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SceneRequests, TheLastRequestOfAFrameIsLoadedOnceAndABadOneKeepsTheScene) {
    const RequestCase& c = GetParam();
    Scenes().LoadSceneNow("First");
    // Held from before the requests: it dies if a load took place, even one of the same scene, so
    // it tells a reload from a request that did nothing.
    Ref<SceneObject> a(App().World().Find("A"));
    Journal().clear();
    // The generic lambda lets the type held by the variant choose the LoadScene overload: a string
    // loads by name, an int by build index.
    for (const auto& r : c.requests) std::visit([](auto v) { SceneManager::LoadScene(v); }, r);
    // The second frame shows that a request is used up by its load; if it stayed pending,
    // `Loads()` would be 2.
    App().Step(2);

    EXPECT_EQ(Scenes().ActiveScene()->Name(), c.sceneAfter) << c.what;
    EXPECT_EQ(Loads(), c.loads) << c.what;
    EXPECT_EQ(static_cast<bool>(a), c.loads == 0) << c.what;
    const auto errors = App().Logs().Messages(LogLevel::Error);
    if (c.error.empty()) {
        EXPECT_THAT(errors, ::testing::IsEmpty()) << c.what;
    } else {
        EXPECT_THAT(errors, ElementsAre(HasSubstr(c.error))) << c.what;
        App().Logs().Clear();
    }
}

// The two kinds of bad request differ. A bad index leaves the earlier request standing: "Second"
// then 2 still loads Second, as 2 is the first index past a list of two. An unknown name takes the
// earlier request's place and fails at the load, so "Second" then "Nowhere" keeps First.
INSTANTIATE_TEST_SUITE_P(
    SceneManager, SceneRequests,
    ::testing::Values(
        RequestCase{"two names", {"First", "Second"}, "Second", 1, ""},
        RequestCase{"a name, then a build index", {"Second", 0}, "First", 1, ""},
        RequestCase{"the same scene again", {"First"}, "First", 1, ""},
        RequestCase{"an unknown name", {"Nowhere"}, "First", 0, "Scene \"Nowhere\" could not"},
        RequestCase{"an unknown name replaces an earlier request",
                    {"Second", "Nowhere"},
                    "First",
                    0,
                    "Scene \"Nowhere\" could not"},
        RequestCase{"a build index out of range leaves the earlier request",
                    {"Second", 2},
                    "Second",
                    1,
                    "Scene with build index 2 is not in the build settings"},
        RequestCase{"a negative build index", {-1}, "First", 0, "Scene with build index -1"}));

// Loads Second twice because the second load is a different case: by then B's tree is already in
// the survivors' scene, and it must neither be torn down nor moved again.
TEST_F(SceneManagerTest, ASurvivorsTreeOutlivesTwoLoadsInItsOwnSceneWithoutHooks) {
    Scenes().LoadSceneNow("First");
    Ref<SceneObject> a(App().World().Find("A"));
    Ref<SceneObject> a1(&a->transform().GetChild(0)->Owner());
    Ref<SceneObject> b(App().World().Find("B"));
    Ref<SceneObject> b1(&b->transform().GetChild(0)->Owner());
    b1->SetSurviveSceneLoads();  // a child keeps its whole tree, from the root
    // First's OnStart calls happen here and are cleared away, so a B or B1 entry in the final
    // journal would mean that a hook ran again.
    App().Step();
    Journal().clear();

    SceneManager::LoadScene("Second");
    App().Step();
    SceneManager::LoadScene("Second");
    App().Step();

    EXPECT_FALSE(a);
    EXPECT_FALSE(a1);
    ASSERT_TRUE(b && b1);
    // The flag was set on the child alone, yet the root reports it too.
    EXPECT_TRUE(b->SurvivesSceneLoads() && b1->SurvivesSceneLoads());
    const Scene* survivors = b->GetScene();
    EXPECT_EQ(survivors->Name(), "Survivors");
    EXPECT_EQ(b1->GetScene(), survivors);
    // B is the sole root: B1 moved along as its child and was not detached to survive by itself.
    EXPECT_THAT(survivors->Roots(), ElementsAre(&b->transform()));
    // The survivors' scene is not listed among the loaded scenes, so code that walks that list
    // does not meet B or B1, while the world's Find still does.
    ASSERT_EQ(Scenes().LoadedScenes().size(), 1u);
    EXPECT_NE(Scenes().LoadedScenes().front().get(), survivors);
    EXPECT_EQ(App().World().Find("B1"), b1.Get());
    // Nothing of the survivors runs a hook again; each Second is built and torn down in full.
    EXPECT_THAT(Journal(), ElementsAre("A.OnDisable", "A.OnDestroy", "S.OnCreate", "S.OnEnable",
                                       "loaded Second", "S.OnStart", "S.OnDisable", "S.OnDestroy",
                                       "S.OnCreate", "S.OnEnable", "loaded Second", "S.OnStart"));
}

}  // namespace
