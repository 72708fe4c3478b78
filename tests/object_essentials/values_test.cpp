// Value records: the three notifications, the binder rules, persistence in the preferences store,
// temporary records and clearing.
#include "object_essentials/values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/serialization/json_parse.h"
#include "object_essentials/guid.h"
#include "object_essentials/value_field.h"
#include "object_essentials/value_kinds.h"
#include "support/headless_app.h"
#include "values_fixture.h"

using namespace Vantrel::ObjectEssentials;
using ValuesTesting::ValuesTest;

namespace {

struct Owner : Engine::Object {};

TEST_F(ValuesTest, SetNotifiesBaseBinderThenChangedThenTypedBinderEvenWithoutChange) {
    BoolValue v;
    v._initialValue = true;
    Owner owner;
    std::vector<std::string> order;
    v.BaseBinder().Bind(
        [&](std::any a) { order.push_back("base:" + std::to_string(std::any_cast<bool>(a))); },
        &owner);
    v.Changed().Subscribe(&owner,
                          [&](IValue<>& r) { order.push_back(&r == &v ? "changed" : "other"); });
    v.Binder().Bind([&](bool b) { order.push_back("typed:" + std::to_string(b)); }, &owner);

    v.Set(v.Get());  // the same value still notifies
    EXPECT_EQ(order, (std::vector<std::string>{"base:1", "changed", "typed:1"}));
}

TEST_F(ValuesTest, BinderRefusesSecondOwnerOrIdAndUnbindsByOwner) {
    Binder<int> binder;
    Owner a, b;
    int calls = 0;
    binder.Bind([&](int) { ++calls; }, &a);
    binder.Bind([&](int) { ++calls; }, "named");
    EXPECT_THROW(binder.Bind([](int) {}, &a), Engine::InvalidOperationError);
    EXPECT_THROW(binder.Bind([](int) {}, "named"), Engine::InvalidOperationError);
    // An owner-less subscription collides with the id subscription, an id-less one with owners.
    EXPECT_THROW(binder.Bind([](int) {}, nullptr), Engine::InvalidOperationError);
    EXPECT_THROW(binder.Bind([](int) {}, ""), Engine::InvalidOperationError);
    EXPECT_EQ(binder.Count(), 2u);

    binder.UnBind(&a);
    EXPECT_FALSE(binder.HasBinding(&a));
    EXPECT_TRUE(binder.HasBinding("named"));
    binder.Bind([&](int) { ++calls; }, &a);
    binder.Bind([&](int) { ++calls; }, &b);
    binder.Raised(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(ValuesTest, ClearEmptyDropsOnlySubscriptionsWithoutOwnerAndId) {
    Binder<int> binder;
    Owner kept;
    auto gone = std::make_unique<Owner>();
    std::vector<std::string> calls;
    binder.Bind([&](int) { calls.push_back("kept"); }, &kept);
    binder.Bind([&](int) { calls.push_back("gone"); }, gone.get());
    binder.Bind([&](int) { calls.push_back("named"); }, "named");
    gone.reset();
    // A destroyed owner's callback is never called again, even before ClearEmpty.
    binder.Raised(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "named"}));

    binder.ClearEmpty();
    EXPECT_EQ(binder.Count(), 2u);
    EXPECT_TRUE(binder.HasBinding(&kept));
    EXPECT_TRUE(binder.HasBinding("named"));
}

TEST_F(ValuesTest, SubscriptionRemovedDuringARaiseIsNotCalledLater) {
    Binder<int> binder;
    Owner first, second;
    int secondCalls = 0;
    binder.Bind([&](int) { binder.UnBind(&second); }, &first);
    binder.Bind([&](int) { ++secondCalls; }, &second);
    binder.Raised(0);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(ValuesTest, PersistentBoolReadsStoreOnceAndWritesIntegerUnderItsId) {
    BoolValue v;
    v._initialValue = false;
    v.OnEnable();
    EXPECT_FALSE(v.Get());
    v.Set(true);
    EXPECT_EQ(Engine::Prefs::GetInt(v.id, -7), 1);

    BoolValue reloaded;  // the same record after a restart
    reloaded.id = v.id;
    reloaded.OnEnable();
    EXPECT_TRUE(reloaded.Get());
    // Served from the cache afterwards; a reload (enable) reads the store again.
    Engine::Prefs::SetInt(v.id, 0);
    EXPECT_TRUE(reloaded.Get());
    reloaded.OnEnable();
    EXPECT_FALSE(reloaded.Get());
}

TEST_F(ValuesTest, StoredBoolIntegerIsTrueOnlyAboveZero) {
    const std::pair<int, bool> cases[] = {{5, true}, {1, true}, {0, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        BoolValue v;
        v._initialValue = !expected;
        v.OnEnable();
        Engine::Prefs::SetInt(v.id, stored);
        EXPECT_EQ(v.Get(), expected) << stored;
    }
}

TEST_F(ValuesTest, TemporaryRecordLivesInMemoryOnly) {
    IntValue v;
    v.isTemp = true;
    v._initialValue = 9;
    v.OnEnable();
    EXPECT_EQ(v.Get(), 0) << "before its first Set a temporary record holds the zero value";
    v.Set(4);
    EXPECT_EQ(v.Get(), 4);
    EXPECT_FALSE(Engine::Prefs::HasKey(v.id));
    v.OnEnable();
    EXPECT_EQ(v.Get(), 4);
    v.ClearValue();
    EXPECT_EQ(v.Get(), 4);
    EXPECT_TRUE(logs_->Contains(Engine::LogLevel::Info, "The Value is Temp"));
}

TEST_F(ValuesTest, ClearValueDeletesKeyRestoresInitialAndDoesNotNotify) {
    IntValue v;
    v.SetName("Score");
    v._initialValue = 3;
    v.OnEnable();
    v.Set(8);
    int notified = 0;
    v.Binder().Bind([&](int) { ++notified; }, "probe");
    v.ClearValue();
    EXPECT_FALSE(Engine::Prefs::HasKey(v.id));
    EXPECT_EQ(v.Get(), 3);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(logs_->Contains(Engine::LogLevel::Info, "Score Cleared!"));
}

TEST_F(ValuesTest, OtherTypesAreStoredAsJsonRecordsAndReadBack) {
    Vector3Value vec;
    vec.Set({1.5f, -2, 3});
    EXPECT_EQ(Engine::ParseJson(Engine::Prefs::GetString(vec.id)),
              Engine::ParseJson(R"({"x":1.5,"y":-2.0,"z":3.0})"));

    const std::int64_t big = 9007199254740993;  // not exact in a double
    LongValue l;
    l.Set(big);
    DoubleValue d;
    d.Set(std::nan(""));
    Vector2IntValue vi;
    vi.Set({-4, 7});
    for (Value<>* r : std::initializer_list<Value<>*>{&l, &d, &vi}) r->OnEnable();
    EXPECT_EQ(l.Get(), big);
    EXPECT_TRUE(std::isnan(d.Get()));
    EXPECT_EQ(vi.Get(), (Engine::Vector2Int{-4, 7}));
}

TEST_F(ValuesTest, DamagedStoredTextFailsTheFirstReadThenServesTheInitialValue) {
    Vector2Value v;
    v._initialValue = {1, 2};
    v.OnEnable();
    Engine::Prefs::SetString(v.id, "{not json");
    EXPECT_THROW(v.Get(), Engine::DataError);
    EXPECT_EQ(v.Get(), (Engine::Vector2{1, 2}));
}

TEST_F(ValuesTest, SetValueChecksTheType) {
    FloatValue v;
    v.SetValue(std::any(2.5f));
    EXPECT_FLOAT_EQ(v.Get(), 2.5f);
    EXPECT_THROW(v.SetValue(std::any(2.5)), Engine::InvalidCastError);
    EXPECT_THROW(v.SetValue(std::any()), Engine::InvalidCastError);
    EXPECT_FLOAT_EQ(std::any_cast<float>(v.GetValue()), 2.5f);
}

TEST_F(ValuesTest, NewRecordsGetDistinctLowercaseGuids) {
    BoolValue a, b;
    EXPECT_THAT(a.id, testing::MatchesRegex(
                          "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_NE(a.id, b.id);
}

}  // namespace
