// Lifecycle, destruction, activation and cloning in the engine's world, and the end-of-frame
// check of its bookkeeping.
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "support/headless_app.h"
#include "world_fixture.h"
#include "world_probe.h"

using namespace Engine;
using namespace WorldTesting;
using SlidefallTest::HeadlessApp;

namespace {

// Creation and enabling happen at once inside AddComponent, while OnStart waits for the first
// frame. Two frames therefore give one OnStart but two rounds of OnUpdate and OnLateUpdate.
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
    // Must come before the probe is added: on an active object AddComponent would run the creation
    // hooks straight away.
    o->SetActive(false);
    AddProbe(o, "a");
    app.Step();
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnCreate", "a.OnEnable"}));
    Journal().clear();
    o->SetActive(false);
    o->SetActive(true);
    // OnCreate is missing from the second activation because it runs once in a component's life,
    // while OnEnable follows every activation. No frame runs in between, so no OnStart appears
    // either.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

// Destroys the next object of a chain when it is destroyed itself.
struct ChainLink : Component {
    Ref<SceneObject> next;

  protected:
    void OnDestroy() override {
        // Uses the deferred Destroy, so the next link is queued while the current flush is still
        // at work rather than destroyed inside this hook. The last link has an empty Ref and ends
        // the chain.
        if (next) Destroy(next.Get());
    }
};

// Only the first link is destroyed by the test. Its hook asks for link 1, that one's for link 2,
// and so on to link 7, and a single Step has to finish all eight.
TEST_F(WorldTest, DestroysAskedForByDestructionHooksAreDoneInTheSameFlushUpToEightDeep) {
    std::vector<Ref<SceneObject>> chain;
    for (int i = 0; i < 8; ++i) chain.emplace_back(SceneObject::Create("link"));
    // Links i to i + 1 for i from 0 to 6; link 7 gets an empty Ref.
    for (int i = 0; i < 8; ++i)
        chain[static_cast<std::size_t>(i)]->AddComponent<ChainLink>()->next =
            i + 1 < 8 ? chain[static_cast<std::size_t>(i + 1)] : Ref<SceneObject>();
    app.Step();
    Destroy(chain.front().Get());
    app.Step();
    for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_FALSE(chain[i].Alive()) << "link " << i;
}

TEST_F(WorldTest, DeferredDestroyKeepsObjectAliveUntilAfterUpdatePhase) {
    SceneObject* target = SceneObject::Create("target");
    Ref<SceneObject> ref(target);
    Ref<Probe> childProbe(AddProbe(SceneObject::Create("child", &target->transform()), "child"));
    AddProbe(target, "target");
    app.Step();
    Journal().clear();
    // Only marks the target: its hooks run in the following Step, after it has had one more
    // update.
    Destroy(target);
    EXPECT_TRUE(ref.Alive());  // still there for the rest of the frame
    app.Step();
    EXPECT_FALSE(ref.Alive());
    EXPECT_FALSE(childProbe.Alive());
    // It still updated in the frame of the call's next frame? No: destroyed at step 9 of the frame
    // in which Destroy was called (here: before the frame ran, so the next flush).
    auto& j = Journal();
    // Gives the index of an entry's first occurrence. An absent entry gives the journal's size,
    // later than any real one, so a missing left-hand entry fails the comparisons below.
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
    // OnDisable still precedes OnDestroy, with no frame in between. The first two entries carry
    // the default label because they were journaled inside AddComponent, before the label was set.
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
    // OnLateUpdate comes after the phase that threw, so this entry shows that both the other
    // object and the rest of the frame went on.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "good.OnLateUpdate"), Journal().end());
}

TEST_F(WorldTest, InstantiateRemapsReferencesInsideTheCloneAndKeepsOutsideOnes) {
    SceneObject* outside = SceneObject::Create("outside");
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", &root->transform());
    Probe* rp = AddProbe(root, "root");
    Probe* cp = AddProbe(child, "child");
    // The links run in both directions inside the tree, parent to child and child to parent, plus
    // one to an object outside it. The clone has to redirect the first two and leave the third
    // alone.
    rp->other = child;
    rp->peer = cp;
    cp->other = outside;
    cp->peer = rp;
    cp->number = 7;
    root->transform().SetLocalPosition({1, 2, 0});

    // Cloning a component clones its whole object with the children and returns the matching
    // component of the copy. The given position replaces the original's (1, 2, 0).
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

// The clone is placed under the object being copied, so a copy that walked the live children could
// meet itself. Root ends with two children, the old one and the clone, and the clone has just the
// one child that root had before.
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
    // A function cannot be defined inside a test body, but a static member of a local struct can.
    // The routine never returns by itself, so only its host can stop it.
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
    // The routine runs up to its first suspension as soon as it is started, which counts 1; the
    // two frames add one each.
    EXPECT_EQ(n, 3);
    o->SetActive(false);
    app.Step(2);
    EXPECT_EQ(n, 3);
}

// ---- the end-of-frame check of the world's bookkeeping ----

TEST_F(WorldTest, InvariantCheckFindsADestroyedObjectLeftInAWalkList) {
    SceneObject* ghost = SceneObject::Create("ghost");
    // The list and the transform's address are taken while the ghost is alive, since both are
    // reached through it.
    auto& roots = WorldProbe::RootsOf(*ghost);
    Transform* stale = &ghost->transform();
    DestroyImmediate(ghost);
    EXPECT_THAT(app.World().InvariantProblems(), ::testing::IsEmpty());
    roots.push_back(stale);  // the planted fault: a freed object still listed (never read here)
    EXPECT_THAT(app.World().InvariantProblems(),
                ::testing::ElementsAre(
                    "the roots of scene \"Untitled\" holds an object that is not alive"));
    // Taken out again before the world can walk the list and follow the stale pointer.
    WorldProbe::Remove(roots, stale);
}

TEST_F(WorldTest, EndOfFrameCheckLogsAnObjectListedUnderTheWrongParent) {
#ifdef NDEBUG
    // GTEST_SKIP also returns from the test, so in a release build no fault is planted.
    GTEST_SKIP() << "release builds leave the end-of-frame check out";
#endif
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    // Lets a frame pass with sound lists first, so that the error below can come only from the
    // planted entry.
    app.Step();
    auto& roots = WorldProbe::RootsOf(*parent);
    roots.push_back(&child->transform());  // the planted fault: a child also listed as a root
    // Pushing straight into the list goes past the world's own bookkeeping, so the change has to
    // be announced by hand for the next frame's check to run.
    WorldProbe::StructureChanged();
    app.Step();
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error,
                                    "World check: \"child\" is listed in the roots of scene "
                                    "\"Untitled\" but its parent link differs"))
        << app.Problems();
    // The child must be listed in one place again before the world is torn down.
    WorldProbe::Remove(roots, &child->transform());
    app.Logs().Clear();  // the planted fault was found; the harness need not fail the test for it
}

}  // namespace
