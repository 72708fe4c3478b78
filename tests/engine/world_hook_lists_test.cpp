// The world calls only the hooks a component's class overrides, from lists kept per hook, and keeps
// the answers of FindObjectsOfType between changes of structure: the hooks still run in hierarchy
// order, and no kept list misses a change made from inside a hook.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"
#include "world_fixture.h"

using namespace Engine;
using namespace WorldTesting;
using SlidefallTest::HeadlessApp;

namespace {

// Classes that override a few hooks each, one of them only through its base.
class Labelled : public Component {
  public:
    std::string label = "?";
    void Fields(FieldVisitor& f) override { f("label", label); }

  protected:
    // Entries read "label.hook" and go into one journal shared by all components, so their order
    // is the order in which the hooks ran across objects.
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

class UpdateOnly : public Labelled {
  public:
    // Optional work for a test to run from inside the update. It is not among the visited fields.
    std::function<void()> act;

  protected:
    void OnUpdate() override {
        Labelled::OnUpdate();
        // Noted before the action runs, so the entry is there even when the action changes the
        // hierarchy.
        Note("OnUpdate");
        if (act) act();
    }
};

class LateBase : public Labelled {
  protected:
    void OnLateUpdate() override {
        Labelled::OnLateUpdate();
        Note("OnLateUpdate");
    }
};

// Declares no hook itself, so its late update is found only if inherited overrides are counted.
class LateByBase : public LateBase {};

class StartAndDestroy : public Labelled {
    void OnStart() override { Note("OnStart"); }  // private overrides count too
    void OnDestroy() override { Note("OnDestroy"); }
};

void RegisterHookClasses() {
    RegisterProbe();
    auto& types = TypeCatalog::Instance();
    // These names are the ones the test of components made by class name passes to AddComponent.
    types.Register<UpdateOnly, Component>("UpdateOnly");
    types.Register<LateByBase, Component>("LateByBase");
    types.Register<StartAndDestroy, Component>("StartAndDestroy");
}

// The label is set only after AddComponent returns, so a hook that ran during the adding would be
// noted under "?".
template <class T>
T* Add(SceneObject* o, const std::string& label) {
    auto* c = o->AddComponent<T>();
    c->label = label;
    return c;
}

// What the world's walk finds when nothing is kept: the reference for the kept answers.
template <class T>
std::vector<T*> WalkedObjectsOfType(World& world, bool includeInactive) {
    std::vector<T*> out;
    world.ForEachObject(
        [&](SceneObject& o) {
            // Objects come in the order of the walk and components in their order on the object.
            // The tests compare whole vectors, so a kept answer with the right members in the
            // wrong order fails too.
            for (T* c : o.GetComponents<T>()) out.push_back(c);
        },
        includeInactive);
    return out;
}

class WorldHookListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterHookClasses();
        // The journal outlives a test, so entries left by the one before must go.
        Journal().clear();
    }
    HeadlessApp app;
};

TEST_F(WorldHookListsTest, OnlyOverriddenHooksRunAndInHierarchyOrderAcrossClasses) {
    SceneObject* a = SceneObject::Create("a");
    Add<UpdateOnly>(a, "a1");
    Add<LateByBase>(a, "a2");
    SceneObject* b = SceneObject::Create("b");
    AddProbe(b, "b");
    SceneObject* c = SceneObject::Create("c", &a->transform());  // walked after a, before b
    Add<StartAndDestroy>(c, "c");
    app.Step();
    // The probe's first two hooks ran while it was being added, before the step, so they stand at
    // the front.
    Journal().erase(Journal().begin(), Journal().begin() + 2);  // b's OnCreate, OnEnable
    // The walk is a, its child c, then b, so c starts before b although it was created last. Each
    // hook runs over all objects before the next begins: starts, then updates, then late updates.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"c.OnStart", "b.OnStart", "a1.OnUpdate", "b.OnUpdate",
                                        "a2.OnLateUpdate", "b.OnLateUpdate"}));
    Journal().clear();
    DestroyImmediate(a);
    // Destroying a takes its child c along. The two components on a do not override OnDestroy, so
    // they leave no entry.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDestroy"}));
}

TEST_F(WorldHookListsTest, ComponentsMadeFromAFileTakeTheirClassesHooks) {
    SceneObject* o = SceneObject::Create("o");
    for (const char* cls : {"UpdateOnly", "LateByBase", "StartAndDestroy"})
        static_cast<Labelled*>(o->AddComponent(cls))->label = cls;
    app.Step(2);
    // Two frames give one start and then an update and a late update each: 1 + 2 + 2 = 5 entries.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"StartAndDestroy.OnStart", "UpdateOnly.OnUpdate",
                                                   "LateByBase.OnLateUpdate", "UpdateOnly.OnUpdate",
                                                   "LateByBase.OnLateUpdate"}));
    EXPECT_EQ(o->GetComponent<LateByBase>()->OverriddenHooks(), HookBits::LateUpdate);
}

// An update that changes which components run: the late updates of the same frame follow it.
struct ChangeCase {
    const char* name;
    std::function<void(LateByBase& late, SceneObject& holder)> change;
    // Both the expected result and the starting state: when true, the holder is inactive before
    // the change, so the late update can run only because of it.
    bool lateRunsThisFrame;
};
// Lets the test framework show the case by name instead of dumping the bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangeFromAnUpdate : public WorldHookListsTest,
                           public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeFromAnUpdate, TheSameFramesLateUpdatesSeeIt) {
    SceneObject* driver = SceneObject::Create("driver");
    auto* update = Add<UpdateOnly>(driver, "driver");
    SceneObject* holder = SceneObject::Create("holder");
    SceneObject* child = SceneObject::Create("child", &holder->transform());
    auto* late = Add<LateByBase>(child, "late");
    bool changed = false;
    app.Step();  // `late` has started
    const ChangeCase& c = GetParam();
    if (c.lateRunsThisFrame) holder->SetActive(false);  // for the change to bring it back
    app.Step();                                         // and every list is current
    Journal().clear();
    // Runs in the update phase, before the late updates of that frame. It captures locals by
    // reference, so no frame may run once the test body has ended.
    update->act = [&] {
        if (changed) return;
        changed = true;
        c.change(*late, *holder);
    };
    app.Step();
    // Exactly one entry counts as having run, so a late update called twice fails the cases that
    // expect it.
    const bool ran = std::count(Journal().begin(), Journal().end(), "late.OnLateUpdate") == 1;
    EXPECT_EQ(ran, c.lateRunsThisFrame);
    EXPECT_THAT(app.World().InvariantProblems(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    World, ChangeFromAnUpdate,
    ::testing::Values(
        ChangeCase{"Disabled", [](LateByBase& l, SceneObject&) { l.SetEnabled(false); }, false},
        ChangeCase{"Destroyed", [](LateByBase& l, SceneObject&) { DestroyImmediate(&l); }, false},
        ChangeCase{"ParentDeactivated", [](LateByBase&, SceneObject& h) { h.SetActive(false); },
                   false},
        ChangeCase{"ParentActivated", [](LateByBase&, SceneObject& h) { h.SetActive(true); }, true},
        ChangeCase{"MovedFromAnInactiveParentToTheRoots",
                   [](LateByBase& l, SceneObject&) { l.transform().SetParent(nullptr); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldHookListsTest, KeptObjectsOfTypeFollowEveryChangeOfTheHierarchy) {
    World& world = app.World();
    // Compares the kept answers with a fresh walk for two types, with and without inactive
    // objects. Each call also leaves answers kept for the next change to outdate, which is why it
    // follows every step.
    auto expectCurrent = [&](const std::string& after) {
        for (bool inactive : {false, true}) {
            EXPECT_EQ(world.FindObjectsOfType<Labelled>(inactive),
                      WalkedObjectsOfType<Labelled>(world, inactive))
                << "after " << after << (inactive ? ", inactive included" : "");
            EXPECT_EQ(world.FindObjectsOfType<Probe>(inactive),
                      WalkedObjectsOfType<Probe>(world, inactive))
                << "after " << after << (inactive ? ", inactive included" : "");
        }
    };
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* child = SceneObject::Create("child", &b->transform());
    Add<UpdateOnly>(a, "a");
    expectCurrent("adding to a");
    Add<LateByBase>(child, "child");
    AddProbe(b, "b");
    expectCurrent("adding to b's child");
    b->SetActive(false);
    expectCurrent("deactivating b");
    child->SetActive(false);  // under an inactive parent: no hook runs
    expectCurrent("deactivating the child of an inactive object");
    b->SetActive(true);
    expectCurrent("activating b");
    child->SetActive(true);
    child->transform().SetSiblingIndex(0);
    // Moving b to the front puts its child ahead of a, so the expected order of the Labelled
    // components turns round.
    b->transform().SetSiblingIndex(0);
    expectCurrent("reordering");
    child->transform().SetParent(&a->transform());
    expectCurrent("reparenting");
    SceneObject* clone = Instantiate(b);
    expectCurrent("cloning b");
    clone->GetComponent<Probe>()->SetEnabled(false);
    expectCurrent("disabling a component");
    DestroyImmediate(a->GetComponent<UpdateOnly>());
    expectCurrent("destroying a component");
    // The child was moved under a earlier, so this removes the last Labelled component and that
    // answer must become empty.
    DestroyImmediate(a);
    expectCurrent("destroying an object with a child");
    // Destroy only marks the object; the step brings the flush that removes it, leaving the
    // clone's probe.
    Destroy(b);
    app.Step();
    expectCurrent("a destroy at the flush");
}

// A component's own destruction hooks that look its type up: OnDisable still finds it, OnDestroy
// no longer does, and nothing kept points at it afterwards.
class LooksItselfUp : public Labelled {
  public:
    // Null means that nothing is recorded. The component that survives the test keeps it null, so
    // its later destruction does not write to a vector that is gone.
    std::vector<std::size_t>* found = nullptr;

  protected:
    void Look() {
        if (found) found->push_back(World::Current().FindObjectsOfType<LooksItselfUp>().size());
    }
    void OnDisable() override { Look(); }
    void OnDestroy() override { Look(); }
};

TEST_F(WorldHookListsTest, LookupsFromAComponentsDestructionHooksSeeItGoing) {
    std::vector<std::size_t> found;
    SceneObject* o = SceneObject::Create("o");
    auto* going = o->AddComponent<LooksItselfUp>();
    going->found = &found;
    auto* staying = SceneObject::Create("other")->AddComponent<LooksItselfUp>();
    DestroyImmediate(going);
    // OnDisable still counts both components, and OnDestroy counts only the one that stays.
    EXPECT_EQ(found, (std::vector<std::size_t>{2, 1}));
    ASSERT_EQ(app.World().ObjectsOfType<LooksItselfUp>().size(), 1u);
    EXPECT_EQ(app.World().ObjectsOfType<LooksItselfUp>().front(), staying);
}

}  // namespace
