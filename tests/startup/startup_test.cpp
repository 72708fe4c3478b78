// The start-up list: one copy of each listed template, in order, before the first scene.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/scene/world.h"
#include "startup/initialize_on_load_objects.h"
#include "support/headless_app.h"

using Vantrel::Essentials::Infos::InitializeOnLoadObjects;

namespace {

// The packaged resources, dropped again when the app ends (nothing stays cached at exit).
SlidefallTest::HeadlessApp::Options Packaged() {
    // Setting a root, even the one already in use, makes HeadlessApp clear the resource cache both
    // when it starts and when it ends; an empty root does neither.
    SlidefallTest::HeadlessApp::Options o;
    o.resourceRoot = Engine::Resources::Root();
    return o;
}

TEST(InitializeOnLoadObjects, PackagedListLoadsAndCreatesWhatItLists) {
    SlidefallTest::HeadlessApp app(Packaged());
    InitializeOnLoadObjects* list = InitializeOnLoadObjects::Default();
    ASSERT_NE(list, nullptr) << app.Problems();
    const std::size_t development = list->_developmentObjects.size();
    EXPECT_GE(development, 1u) << "the screenshot tool";
    // Development entries count only when Create would copy them. The sum also relies on no
    // packaged entry being null or destroyed, as Create skips those.
    const std::size_t listed =
        list->_objects.size() +
        (InitializeOnLoadObjects::CreatesDevelopmentObjects() ? development : 0);
    EXPECT_EQ(InitializeOnLoadObjects::Create().size(), listed);
    EXPECT_TRUE(app.Problems().empty()) << app.Problems();
}

TEST(InitializeOnLoadObjects, CreatesOneCopyPerLiveEntryInOrderAndSkipsTheRest) {
    SlidefallTest::HeadlessApp app(Packaged());
    Engine::World& world = app.World();
    Engine::SceneObject* a = world.CreateObject("A");
    Engine::SceneObject* b = world.CreateObject("B");
    Engine::SceneObject* gone = world.CreateObject("Gone");
    InitializeOnLoadObjects* list = InitializeOnLoadObjects::Default();
    ASSERT_NE(list, nullptr);
    // Create reads this same shared list, so the test edits it in place and keeps the old contents
    // to put back; otherwise entries from this world would stay in it.
    const auto saved = list->_objects;
    const auto savedDevelopment = list->_developmentObjects;
    list->_objects = {a, nullptr, gone, b, a};
    list->_developmentObjects = {gone, b};
    // Destroyed only after it was listed, so the lists hold a dead object as well as a null.
    world.DestroyImmediate(gone);

    const auto made = InitializeOnLoadObjects::Create();
    // Restored before the next assertion that could leave the test early.
    list->_objects = saved;
    list->_developmentObjects = savedDevelopment;
    const bool development = InitializeOnLoadObjects::CreatesDevelopmentObjects();
    // The null and the dead object drop out of the five entries, leaving a, b, a for 3; the
    // development list adds b for 4.
    ASSERT_EQ(made.size(), development ? 4u : 3u);
    std::vector<std::string> names;
    for (auto* o : made) {
        names.push_back(o->Name().substr(0, 1));
        EXPECT_TRUE(o != a && o != b) << "copies, not the templates";
        EXPECT_EQ(o->transform().Parent(), nullptr);
    }
    std::vector<std::string> expected{"A", "B", "A"};
    if (development) expected.push_back("B");  // the development list comes last
    EXPECT_EQ(names, expected);
}

}  // namespace
