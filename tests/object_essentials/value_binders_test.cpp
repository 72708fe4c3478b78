// Value records' notifications: the order of the three audiences, and the binder's rules for
// owners, ids, clearing and removal during a raise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/serialization/json_parse.h"
#include "object_essentials/guid.h"
#include "object_essentials/value_field.h"
#include "object_essentials/value_kinds.h"
#include "object_essentials/values.h"
#include "support/headless_app.h"
#include "values_fixture.h"

using namespace Vantrel::ObjectEssentials;
using ValuesTesting::ValuesTest;

namespace {

// Checks who hears about a value and in what order, first on a whole record and then on a bare
// Binder<int>. A binder keeps each callback under an owner object or a text id, and that identity
// decides whether a new binding is refused, which one is removed and which ones ClearEmpty drops.
// Raised calls the remaining callbacks in the order they were bound, and must cope with owners
// that have been destroyed and with bindings removed by a running callback.
struct BinderOwner : Engine::Object {};
TEST_F(ValuesTest, SetNotifiesBaseBinderThenChangedThenTypedBinderEvenWithoutChange) {
    BoolValue v;
    v._initialValue = true;
    BinderOwner owner;
    std::vector<std::string> order;
    v.BaseBinder().Bind(
        [&](std::any a) { order.push_back("base:" + std::to_string(std::any_cast<bool>(a))); },
        &owner);
    // The address comparison checks that subscribers receive the very record that changed.
    v.Changed().Subscribe(&owner,
                          [&](IValue<>& r) { order.push_back(&r == &v ? "changed" : "other"); });
    v.Binder().Bind([&](bool b) { order.push_back("typed:" + std::to_string(b)); }, &owner);

    v.Set(v.Get());  // the same value still notifies
    EXPECT_EQ(order, (std::vector<std::string>{"base:1", "changed", "typed:1"}));
}

TEST_F(ValuesTest, BinderRefusesSecondOwnerOrIdAndUnbindsByOwner) {
    Binder<int> binder;
    BinderOwner a, b;
    int calls = 0;
    binder.Bind([&](int) { ++calls; }, &a);
    binder.Bind([&](int) { ++calls; }, "named");
    EXPECT_THROW(binder.Bind([](int) {}, &a), Engine::InvalidOperationError);
    EXPECT_THROW(binder.Bind([](int) {}, "named"), Engine::InvalidOperationError);
    // An owner-less subscription collides with the id subscription, an id-less one with owners.
    EXPECT_THROW(binder.Bind([](int) {}, nullptr), Engine::InvalidOperationError);
    // With an empty id and no owner this has no identity of its own, so it clashes with the
    // existing subscription that has no id, the one bound to a.
    EXPECT_THROW(binder.Bind([](int) {}, ""), Engine::InvalidOperationError);
    EXPECT_EQ(binder.Count(), 2u);

    binder.UnBind(&a);
    EXPECT_FALSE(binder.HasBinding(&a));
    EXPECT_TRUE(binder.HasBinding("named"));
    // Removing the binding frees the owner for a new one. The raise then reaches "named", a and b,
    // which makes three calls.
    binder.Bind([&](int) { ++calls; }, &a);
    binder.Bind([&](int) { ++calls; }, &b);
    binder.Raised(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(ValuesTest, ClearEmptyDropsOnlySubscriptionsWithoutOwnerAndId) {
    Binder<int> binder;
    BinderOwner kept;
    // Held by pointer so that the owner can be destroyed in the middle of the test while its
    // binding remains.
    auto gone = std::make_unique<BinderOwner>();
    std::vector<std::string> calls;
    binder.Bind([&](int) { calls.push_back("kept"); }, &kept);
    binder.Bind([&](int) { calls.push_back("gone"); }, gone.get());
    binder.Bind([&](int) { calls.push_back("named"); }, "named");
    gone.reset();
    // A destroyed owner's callback is never called again, even before ClearEmpty.
    binder.Raised(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "named"}));

    binder.ClearEmpty();
    // Two remain: one still has a living owner and the other has an id. The binding of the
    // destroyed owner had neither.
    EXPECT_EQ(binder.Count(), 2u);
    EXPECT_TRUE(binder.HasBinding(&kept));
    EXPECT_TRUE(binder.HasBinding("named"));
}

TEST_F(ValuesTest, SubscriptionRemovedDuringARaiseIsNotCalledLater) {
    Binder<int> binder;
    BinderOwner first, second;
    int secondCalls = 0;
    // The first callback removes the second while the raise is under way. Bind order matters: were
    // they bound the other way round, the second would already have run.
    binder.Bind([&](int) { binder.UnBind(&second); }, &first);
    binder.Bind([&](int) { ++secondCalls; }, &second);
    binder.Raised(0);
    EXPECT_EQ(secondCalls, 0);
}

}  // namespace
