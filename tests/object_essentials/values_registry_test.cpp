// Value registries: the walk over a tree of groups, key lookups and their warnings, duplicate keys
// and groups, and value fields resolving through the default registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "object_essentials/value_field.h"
#include "object_essentials/value_kinds.h"
#include "object_essentials/values.h"
#include "values_fixture.h"

using namespace Vantrel::ObjectEssentials;
using ValuesTesting::ValuesTest;

namespace {

// A registry tree: root {A} with children g1 {B, C} and g2 {D}.
class RegistryTest : public ValuesTest {
  protected:
    // The base SetUp goes first, so the preferences store is in place before the test touches a
    // record. The groups are linked by plain pointers to the members below.
    void SetUp() override {
        ValuesTest::SetUp();
        root.items = {{"A", &a}};
        g1.items = {{"B", &b}, {"C", &c}};
        g2.items = {{"D", &d}};
        root.children = {&g1, &g2};
    }
    Values root, g1, g2;
    BoolValue a, b, d;
    // The only record that is not a bool, used for the lookup with the wrong type.
    IntValue c;
};

TEST_F(RegistryTest, EnumeratesParentsBeforeChildrenDepthFirst) {
    std::vector<std::string> keys;
    for (const auto& e : root.Entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(RegistryTest, LooksUpKeysOfChildGroupsAndWarnsOnMissingOnes) {
    // The cast gives both sides the same interface type, so the comparison is about the identity
    // of the record.
    EXPECT_EQ(root.Get<bool>("D"), static_cast<IValue<bool>*>(&d));
    EXPECT_EQ(root.Get<bool>("C"), nullptr);  // an int record: empty without a message
    // Checked before the missing key is looked up, which shows that the lookup with the wrong type
    // logged nothing.
    EXPECT_TRUE(logs_->Messages(Engine::LogLevel::Warning).empty());
    EXPECT_EQ(root["NOPE"], nullptr);
    EXPECT_EQ(logs_->Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"Value Key NotFound:NOPE"});
}

TEST_F(RegistryTest, DuplicateKeyFailsTheFirstLookupAndKeepsEarlierEntries) {
    // "B" now names b in g1 and d in g2. It comes after "D" in g2, so it is the last entry the
    // walk meets.
    g2.items.push_back({"B", &d});
    // Asking for "A" fails although only "B" is duplicated, because the first lookup indexes the
    // whole tree.
    EXPECT_THROW(root["A"], Engine::DataError);
    EXPECT_EQ(root["A"], static_cast<IValue<>*>(&a));
    // A, B, C and D were indexed before the clash, so later lookups still work. The keyed tree
    // collection differs: it throws again on each lookup.
    EXPECT_EQ(root["D"], static_cast<IValue<>*>(&d));
}

TEST_F(RegistryTest, GroupListedTwiceOrUnderItselfIsWalkedOnce) {
    // This makes a loop back to the root and lists g1 a second time. The walk must still end, with
    // A, B, C and D once each.
    g2.children = {&root, &g1};
    EXPECT_EQ(root.Entries().size(), 4u);
}

TEST_F(ValuesTest, ValueFieldResolvesDirectlyOrThroughTheDefaultRegistry) {
    BoolValue direct;
    ValueField<bool> field("MUSIC");
    EXPECT_EQ(field.type, ValueField<bool>::Type::Key);
    ASSERT_NE(field.Item(), nullptr) << "the packaged registry has a MUSIC record";
    EXPECT_EQ(field.Item(), Values::Default()->Get<bool>("MUSIC"));

    // Changing the type alone redirects the field: Item now returns the direct record, although
    // the field was built with a key.
    field.type = ValueField<bool>::Type::Scriptable;
    field.item = &direct;
    direct.Set(true);
    EXPECT_EQ(field.Item(), static_cast<IValue<bool>*>(&direct));
    EXPECT_TRUE(static_cast<bool>(field));

    // A number that is neither of the two types used above must throw, not quietly pick one of
    // them.
    field.type = static_cast<ValueField<bool>::Type>(2);
    EXPECT_THROW(field.Item(), Engine::OutOfRangeError);
    // Building a field with an unknown key is allowed; the failure comes only when its value is
    // needed.
    ValueField<bool> missing("NO_SUCH_KEY");
    EXPECT_THROW((void)static_cast<bool>(missing), Engine::InvalidOperationError);
}

}  // namespace
