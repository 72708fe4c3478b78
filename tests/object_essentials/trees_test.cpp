// Tree collections: enumeration, change announcements up the tree, removal and update rules, the
// keyed cache, and the collection helpers.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "object_essentials/key_base_collection_extensions.h"
#include "object_essentials/key_based_tree_collection.h"
#include "object_essentials/linq_extensions.h"

using namespace Vantrel::ObjectEssentials;

namespace {

// Builds small trees of collections on the stack and checks how operations travel through them.
// Reads go down from a collection to its children, while change announcements go up from the
// changed collection to its ancestors. Names is the plain tree of strings; Scores adds lookup by
// key, with a cache that must follow changes made further down. Several tests write the items or
// children fields directly, as loaded data would, and then check what the next call makes of them.
// The last two tests cover the free list, map and random helpers.
class Names : public TreeCollection<std::string> {};

// The entry stored by Scores. Equality covers both key and value, so the item lists below can be
// compared whole.
struct Entry final : IKeyAndValue<std::string, int> {
    Entry() = default;
    Entry(std::string k, int v) : key(std::move(k)), value(v) {}
    std::string Key() const override { return key; }
    int Value() const override { return value; }
    bool operator==(const Entry& o) const { return key == o.key && value == o.value; }
    void Fields(Engine::FieldVisitor& f) {
        f("key", key);
        f("value", value);
    }
    std::string key;
    int value = 0;
};
class Scores : public KeyBasedTreeCollection<Entry, std::string, int> {
  public:
    // Lets the generic base turn a separate key and value into an Entry, whose type it knows only
    // as a parameter.
    Entry CreateKeyAndValue(const std::string& k, const int& v) override { return {k, v}; }
};

TEST(TreeCollection, EnumeratesOwnItemsThenChildren) {
    Names parent, child, grandchild;
    parent.items = {"a", "b"};
    child.items = {"c"};
    grandchild.items = {"d"};
    child.SetParent(&parent);
    grandchild.SetParent(&child);
    EXPECT_EQ(parent.All(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Root climbs through both levels, not just to the direct parent.
    EXPECT_EQ(grandchild.Root(), &parent);
}

TEST(TreeCollection, ChangeInAChildIsAnnouncedAtEveryAncestorInTurn) {
    Names parent, child;
    child.SetParent(&parent);
    std::vector<std::string> order;
    // The address of order serves only as the subscriber's identity. It can be used twice because
    // the two subscriptions are on different events.
    child.Modified().Subscribe(&order,
                               [&](ITreeCollection<std::string>&) { order.push_back("child"); });
    parent.Modified().Subscribe(&order,
                                [&](ITreeCollection<std::string>&) { order.push_back("parent"); });
    child.AddItem("x");
    EXPECT_EQ(order, (std::vector<std::string>{"child", "parent"}));

    order.clear();
    child.SetParent(nullptr);
    child.AddItem("y");
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child"}))
        << "leaving announces at the old parent; afterwards the parent hears nothing";
}

TEST(TreeCollection, ReparentingMovesToTheEndAndRefusesCycles) {
    Names parent, a, b;
    a.SetParent(&parent);
    b.SetParent(&parent);
    // Setting the same parent again is not ignored: the order goes from a, b to b, a.
    a.SetParent(&parent);
    EXPECT_EQ(parent.Children(), (std::vector<ITreeCollection<std::string>*>{&b, &a}));
    // The parent would become its own grandchild, and walks down or up the tree would never end.
    EXPECT_THROW(parent.SetParent(&a), Engine::InvalidOperationError);
    EXPECT_THROW(a.SetParent(&a), Engine::InvalidOperationError);
}

TEST(TreeCollection, RemoveAndUpdateTouchChildrenOnlyWhenNoOwnItemMatches) {
    Names parent, child;
    parent.items = {"x", "y"};
    child.items = {"x", "z"};
    child.SetParent(&parent);
    // The parent's own "x" matches, so the child's "x" stays and the full list becomes y, x, z.
    parent.RemoveItem("x");
    EXPECT_EQ(parent.All(), (std::vector<std::string>{"y", "x", "z"}));
    // The parent has no "z" of its own, so this time the search goes on into the child.
    parent.RemoveItem("z");
    EXPECT_EQ(child.items, (std::vector<std::string>{"x"}));

    // After the removals above, "x" is left only in the child, so the replacement happens there
    // and the parent keeps just "y".
    parent.UpdateItem([](const std::string& s) { return s == "x"; }, "w");
    EXPECT_EQ(parent.All(), (std::vector<std::string>{"y", "w"}));
    EXPECT_TRUE(parent.HasItem("w"));
    EXPECT_FALSE(parent.HasItem("x"));

    // Subscribed after the real changes, so the count covers only the two calls that match
    // nothing.
    int announced = 0;
    parent.Modified().Subscribe(&announced, [&](auto&) { ++announced; });
    parent.RemoveItem("nothing");
    parent.UpdateItem([](const std::string&) { return false; }, "q");
    EXPECT_EQ(announced, 0);
}

TEST(TreeCollection, FindAllIndexesYieldsMatchingIndexesAscending) {
    const std::vector<std::string> list{"x", "y", "x"};
    std::vector<std::size_t> found;
    for (std::size_t i : Names::FindAllIndexes(list, [](const std::string& s) { return s == "x"; }))
        found.push_back(i);
    EXPECT_EQ(found, (std::vector<std::size_t>{0, 2}));
}

TEST(TreeCollection, SynchronisingEditedChildrenAdoptsNewcomersAndReleasesOutgoers) {
    Names parent, kept, added;
    kept.SetParent(&parent);
    parent.OnValidate();  // records the current children
    int childChanges = 0;
    parent.Modified().Subscribe(&childChanges, [&](auto&) { ++childChanges; });

    // Writing the field bypasses SetParent, so both parent links are out of date until OnValidate
    // compares the list with the one it recorded.
    parent.children = {&added};  // the author replaced `kept` by `added`
    parent.OnValidate();
    EXPECT_EQ(added.Parent(), &parent);
    EXPECT_EQ(kept.Parent(), nullptr);
    EXPECT_EQ(parent.Children(), (std::vector<ITreeCollection<std::string>*>{&added}));
    // Synchronising may itself announce changes, so the count restarts here. Of the two additions
    // that follow, only the one in the adopted child may reach the parent.
    childChanges = 0;
    added.AddItem("n");
    kept.AddItem("k");
    EXPECT_EQ(childChanges, 1);
}

TEST(KeyBasedTreeCollection, KeysOfChildrenAreFoundAndUpdatedWhereTheyLive) {
    Scores parent, child;
    child.SetParent(&parent);
    parent.Add("own", 1);
    child.Add("deep", 2);
    EXPECT_TRUE(parent.HasKey("deep"));
    EXPECT_EQ(parent["deep"], 2);
    // A missing key reads as the zero value without throwing; the Get helper lets the caller
    // choose another fallback, here -1.
    EXPECT_EQ(parent["none"], 0);
    EXPECT_EQ((KeyBaseCollectionExtensions::Get<std::string, int>(parent, "none", -1)), -1);

    // The lookups above have already read "deep" as 2 through the parent, so a stale cache would
    // show as 2 instead of 5 below.
    parent.UpdateItem("deep", 5);
    EXPECT_EQ(child.items, (std::vector<Entry>{{"deep", 5}}));
    EXPECT_EQ(parent["deep"], 5) << "the parent's cache follows the child's change";
    parent.UpdateItem("own", 3);
    // The entry is replaced in place; a second entry with the same key would make later lookups
    // fail.
    EXPECT_EQ(parent.items, (std::vector<Entry>{{"own", 3}}));
}

TEST(KeyBasedTreeCollection, DuplicateKeyAnywhereInTheTreeFails) {
    Scores parent, child;
    child.SetParent(&parent);
    // Direct writes skip any check at insertion, so the clash is found by the first lookup that
    // has to gather the keys of the tree.
    child.items = {{"k", 1}};
    parent.items = {{"k", 2}};
    EXPECT_THROW(parent.HasKey("k"), Engine::DataError);
    EXPECT_THROW(parent.HasKey("k"), Engine::DataError) << "reported again, not half-cached";
}

TEST(LinqExtensions, ListAndMapHelpers) {
    std::vector<int> list{4, 5, 6};
    EXPECT_EQ(LinqExtensions::GetAndRemoveAt(list, 1), 5);
    // An index past the end gives the zero value and leaves the list alone. After the first call
    // the list is 4, 6, and removing 6 by value leaves only 4.
    EXPECT_EQ(LinqExtensions::GetAndRemoveAt(list, 9), 0);
    EXPECT_EQ(LinqExtensions::GetAndRemove(list, 6), 6);
    EXPECT_EQ(list, std::vector<int>{4});

    std::map<std::string, int> map;
    bool added = false;
    // The last argument is an output: true when the key was inserted, false when an existing value
    // was replaced.
    LinqExtensions::AddOrUpdate(map, "a", 1, added);
    EXPECT_TRUE(added);
    LinqExtensions::AddOrUpdate(map, "a", 2, added);
    EXPECT_FALSE(added);
    EXPECT_EQ(LinqExtensions::GetOrDefault(map, "a", 0), 2);
    EXPECT_EQ(LinqExtensions::GetOrDefault(map, "b", 7), 7);

    std::vector<std::string> seen;
    LinqExtensions::ForEach(
        std::vector<std::string>{"p", "q"},
        [&](std::size_t i, const std::string& s) { seen.push_back(std::to_string(i) + s); });
    EXPECT_EQ(seen, (std::vector<std::string>{"0p", "1q"}));
    std::function<void(int)> none;
    LinqExtensions::ForEach(list, none);  // an empty action does nothing

    const std::vector<int> costs{3, 4, 5};
    // The running totals are 3, 7 and 12. The condition first holds at 7, so the result is index
    // 1, not the total or the element.
    EXPECT_EQ(LinqExtensions::AggregateFirst(
                  costs, [](int a, int b) { return a + b; }, [](int s) { return s >= 7; }, 0),
              1);
    // The total ends at 12 and never passes 100, so the result is 0.
    EXPECT_EQ(LinqExtensions::AggregateFirst(
                  costs, [](int a, int b) { return a + b; }, [](int s) { return s > 100; }, 0),
              0);
}

TEST(LinqExtensions, RandomPicks) {
    // A fixed seed makes the picks the same on every run.
    Engine::Random::InitState(11);
    const std::vector<int> pool{1, 2, 3, 4};
    auto picks = LinqExtensions::GetRandom(pool, 4);
    // The picks come in random order, so they are sorted before being compared with the pool.
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, pool) << "without repetition every element is picked once";
    // Five distinct picks cannot come from four elements, so the call throws instead of returning
    // fewer.
    EXPECT_THROW(LinqExtensions::GetRandom(pool, 5), Engine::InvalidOperationError);
    EXPECT_EQ(LinqExtensions::GetRandomOrDefault(std::vector<int>{}), 0);
    // The pointer overload also reports where the pick was found; -1 would be out of range if it
    // were left unset.
    int index = -1;
    const int one = LinqExtensions::GetRandom(pool, &index);
    EXPECT_EQ(pool[static_cast<std::size_t>(index)], one);
    // All weight on the last element: the threshold runs out only there.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(LinqExtensions::GetRandomWithProbabilities(pool, {0, 0, 0, 1}), 4);
    // The final false forbids repeats. Only the elements 3 and 4 have weight, so both must be
    // picked, in either order.
    auto two = LinqExtensions::GetRandomWithProbabilities(pool, {0, 0, 1, 1}, 2, false);
    EXPECT_NE(two[0], two[1]);
}

}  // namespace
