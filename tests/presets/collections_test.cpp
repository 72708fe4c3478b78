// The merged key map of a collection tree: precedence, references, the cycle error, the
// consistency pass and change notification.
#include <gtest/gtest.h>

#include <memory>

#include "presets/color_presets.h"
#include "presets/preset_adapter.h"
#include "presets/value_presets.h"
#include "presets_fixture.h"

using namespace Vantrel::Presets;

namespace {

// Builds small trees of float collections. A collection has its own entries, kept in insertion
// order, and a list of children; reads go through one map merged from both, so most tests here
// change an entry or a list and then check which passes make the map follow.
class CollectionsTest : public PresetsTest::PresetsFixture {
  protected:
    static std::unique_ptr<ValuePresets> Values(
        std::initializer_list<std::pair<const char*, float>> e) {
        return Make<ValuePresets, float>(e);
    }
    // Lists `child` under `parent` as loading does.
    static void Adopt(ValuePresets& parent, ValuePresets& child) {
        // Listing comes first because the pass on the next line works from the list: it gives the
        // child its Parent() and lets the parent's reads see the child's keys. A second Adopt on
        // the same parent repeats the pass over a child already linked, which has to stay linked.
        parent.childPresets.emplace_back(&child);
        parent.OnEnable();
    }
};

TEST_F(CollectionsTest, ChildrenTakePrecedenceInListOrder) {
    auto p = Values({{"X", 1}, {"OWN", 9}});
    auto c1 = Values({{"X", 2}, {"Y", 10}});
    auto c2 = Values({{"Y", 20}, {"Z", 30}});
    Adopt(*p, *c1);
    Adopt(*p, *c2);
    // X is 1 in the parent and 2 in c1, so the child wins. Y is 10 in c1 and 20 in c2, so the
    // earlier child wins. Z comes from c2 alone.
    EXPECT_EQ(p->Get("X", -1), 2);
    EXPECT_EQ(p->Get("Y", -1), 10);
    EXPECT_EQ(p->Get("Z", -1), 30);
    EXPECT_EQ(c1->Get("X", -1), 2);
    // The parent does have an entry X, but c1 overrides it, so it does not count as
    // self-contained. OWN appears in no child and does.
    EXPECT_FALSE(p->HasSelfContained("X"));
    EXPECT_TRUE(p->HasSelfContained("OWN"));
    EXPECT_EQ(c1->Parent(), p.get());
    // The index operator gives the zero value for an absent key, while Get gives the caller's
    // fallback.
    EXPECT_EQ((*p)["MISSING"], 0.0f);
    EXPECT_EQ(p->Get("MISSING", 7), 7.0f);
}

TEST_F(CollectionsTest, ReferencesFollowTheChainWithTheTreePrecedence) {
    auto p = Values({{"B", 5}, {"D", 1}});
    p->AddReference("A", "B");
    p->AddReference("NOWHERE", "MISSING");
    p->AddReference("E", "D");
    auto child = Values({{"D", 4}});
    Adopt(*p, *child);
    EXPECT_EQ(p->Get("A", 7), 5.0f);
    EXPECT_EQ(p->Get("NOWHERE", 7), 0.0f)
        << "a dangling reference is the zero value, not the fallback";
    EXPECT_TRUE(p->HasKey("NOWHERE"));
    // The parent's own D is 1 and the child's is 4. Following E to D inside the parent's entries
    // alone would give 1.
    EXPECT_EQ(p->Get("E", 7), 4.0f) << "the referenced key resolves children first";

    // The visited keys of a chain A -> B -> C are B and C.
    auto chain = Values({{"C", 3}});
    chain->AddReference("A", "B");
    chain->AddReference("B", "C");
    const auto entries = chain->Enumerate();
    std::unordered_set<std::string> keys;
    // Index 1 is A, because Values put C at index 0 first. The starting key is not recorded, only
    // the sources reached from it, so a key that refers to itself is caught on its second visit.
    EXPECT_EQ(chain->keyAndValues[1].GetValue(entries, &keys), 3.0f);
    EXPECT_EQ(keys, (std::unordered_set<std::string>{"B", "C"}));
}

TEST_F(CollectionsTest, CycleRaisesTheExactErrorAndLeavesThePartialMap) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> refs;  // key -> source
        std::string message;
    };
    const std::vector<Case> cases = {
        {"self", {{"A", "A"}}, "Cycling keys:A"},
        {"pair", {{"A", "B"}, {"B", "A"}}, "Cycling keys:B"},  // A adds B, B adds A, A meets B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValuePresets v;
        for (auto [k, s] : c.refs) v.AddReference(k, s);
        // An empty map is rebuilt at the next read, so the second read meets the same cycle and
        // throws again.
        for (int read = 0; read < 2; ++read) {  // the first entry fails: the map stays empty
            try {
                v.Get("A", 0);
                ADD_FAILURE() << "no error";
            } catch (const Engine::InvalidOperationError& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
    }

    auto v = Values({{"BEFORE", 1}});
    v->AddReference("LOOP", "LOOP");
    v->Add("AFTER", 2);
    // Building walks all entries in order, so asking for the harmless BEFORE still throws at LOOP.
    // By then BEFORE is in the map, which is no longer empty, so the next two reads use it as it
    // stands and AFTER gives its fallback 8.
    EXPECT_THROW(v->Get("BEFORE", 0), Engine::InvalidOperationError);
    EXPECT_EQ(v->Get("BEFORE", 0), 1.0f) << "entries before the failure stay, no rebuild";
    EXPECT_EQ(v->Get("AFTER", 8), 8.0f) << "entries after it read as absent";
}

TEST_F(CollectionsTest, EmptyCollectionRebuildsAtEveryRead) {
    ValuePresets v;
    EXPECT_EQ(v.Get("K", 3), 3.0f);
    // No refresh is needed here: the first read left the map empty, so the next one builds it
    // again and finds K. After that the map holds K = 1, and writing 2 into the entry goes unseen.
    v.Add("K", 1);
    EXPECT_EQ(v.Get("K", 3), 1.0f);
    v.keyAndValues[0].value = 2;
    EXPECT_EQ(v.Get("K", 3), 1.0f) << "a built map serves reads until it is rebuilt";
}

TEST_F(CollectionsTest, ConsistencyPassKeepsOneParentPerChild) {
    auto p = Values({}), q = Values({}), c = Values({{"X", 1}});
    Adopt(*p, *c);
    // Q claims C while P still has it: C stays under P and leaves Q's list.
    q->childPresets.emplace_back(c.get());
    q->OnValidate();
    EXPECT_TRUE(q->childPresets.empty());
    EXPECT_EQ(c->Parent(), p.get());
    // Removing C from P's list frees it at P's next pass; then Q may take it.
    p->childPresets.clear();
    // Clearing the list alone is not enough to free the child; Q's claim is accepted after this
    // pass has reset the child's parent.
    p->OnValidate();
    EXPECT_EQ(c->Parent(), nullptr);
    q->childPresets.emplace_back(c.get());
    q->OnValidate();
    EXPECT_EQ(c->Parent(), q.get());
    EXPECT_EQ(q->Get("X", 0), 1.0f);
    // A child naming a parent that no longer lists it drops the parent at its own pass.
    q->childPresets.clear();
    // Q runs no pass after its list is cleared, so the child has to notice for itself that it is
    // no longer listed.
    c->OnValidate();
    EXPECT_EQ(c->Parent(), nullptr);
}

TEST_F(CollectionsTest, ChangeTravelsToTheRootAndDestroyedChildLeavesTheList) {
    auto root = Values({{"X", 1}}), mid = Values({}), leaf = Values({{"X", 2}});
    Adopt(*mid, *leaf);
    Adopt(*root, *mid);
    int rootUpdates = 0, midUpdates = 0;
    root->SubscribeUpdated(this, [&] { ++rootUpdates; });
    mid->SubscribeUpdated(this, [&] { ++midUpdates; });
    // This read builds the root's map with X = 2, so the later 3 shows that the leaf's pass made
    // an already built map follow.
    EXPECT_EQ(root->Get("X", 0), 2.0f);

    leaf->keyAndValues[0].value = 3;
    leaf->OnValidate();
    EXPECT_EQ(root->Get("X", 0), 3.0f);
    EXPECT_EQ(rootUpdates, 1);
    EXPECT_EQ(midUpdates, 1);

    leaf.reset();
    EXPECT_TRUE(mid->childPresets.empty());
    root->OnValidate();
    EXPECT_EQ(root->Get("X", 0), 1.0f);
    root->UnsubscribeUpdated(this);
    root->OnValidate();
    // The first update came from the leaf's pass and the second from the root's pass after the
    // leaf was destroyed. The last pass runs after unsubscribing and is not counted, and the
    // destruction itself added none.
    EXPECT_EQ(rootUpdates, 2);
}

TEST_F(CollectionsTest, GetIntTruncatesTowardZero) {
    auto v = Values({{"UP", 2.9f}, {"DOWN", -2.9f}, {"HUGE", 1e20f}, {"NAN", std::nanf("")}});
    EXPECT_EQ(v->GetInt("UP"), 2);
    EXPECT_EQ(v->GetInt("DOWN"), -2);
    EXPECT_EQ(v->GetInt("ABSENT", 4), 4);
    // Converting a float outside int's range is undefined in C++, so 1e20 has to be clamped first.
    // NaN gives 0 rather than the fallback 4, because the key exists.
    EXPECT_EQ(v->GetInt("HUGE"), std::numeric_limits<int>::max());
    EXPECT_EQ(v->GetInt("NAN", 4), 0);
}

TEST_F(CollectionsTest, AdapterConvertsBothWaysAndForwardsUpdated) {
    auto v = Values({{"HALF", 2.5f}, {"MORE", 3.5f}});
    PresetAdapter<int, float> ints(v.get());
    // The adapter rounds where GetInt truncates: 3.5 becomes 4 here, while GetInt would give 3.
    EXPECT_EQ(ints.Get("HALF", 0), 2) << "ties go to even";
    EXPECT_EQ(ints.Get("MORE", 0), 4);
    EXPECT_EQ(ints.Get("ABSENT", 9), 9);
    EXPECT_TRUE(ints.HasKey("HALF"));
    int updates = 0;
    ints.SubscribeUpdated(this, [&] { ++updates; });
    v->OnValidate();
    EXPECT_EQ(updates, 1);

    ColorPresets colors;
    // The pairing of float with a colour compiles and constructs; the missing conversion shows up
    // as an error at the first Get.
    PresetAdapter<float, Engine::Color> nonsense(&colors);
    EXPECT_THROW(nonsense.Get("X", 1), Engine::InvalidCastError);
}

}  // namespace
