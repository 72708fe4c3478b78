// Value records: persistence in the preferences store, temporary records, clearing, type checks
// and ids.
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

// Follows values between a record, its in-memory cache and the preferences store. Set writes
// through to the store under the record's id, Get reads the store once and then serves the cache,
// and OnEnable drops that cache, so the tests call it to imitate a restart. Temporary records skip
// the store altogether. The remaining tests cover clearing, damaged stored text, type checks on
// untyped access and the form of new ids.
TEST_F(ValuesTest, PersistentBoolReadsStoreOnceAndWritesIntegerUnderItsId) {
    BoolValue v;
    v._initialValue = false;
    v.OnEnable();
    EXPECT_FALSE(v.Get());
    v.Set(true);
    // The fallback of -7 can be neither stored form of a bool, so a missing key would not pass as
    // a value.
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
        // The initial value is the opposite of the expected one, so falling back to it would fail
        // the test.
        v._initialValue = !expected;
        v.OnEnable();
        // Written after OnEnable yet still seen by Get: enabling does not read the store, the
        // first Get does.
        Engine::Prefs::SetInt(v.id, stored);
        EXPECT_EQ(v.Get(), expected) << stored;
    }
}

TEST_F(ValuesTest, TemporaryRecordLivesInMemoryOnly) {
    IntValue v;
    v.isTemp = true;
    // Set to 9 so that the 0 read below shows that a temporary record ignores its initial value.
    v._initialValue = 9;
    v.OnEnable();
    EXPECT_EQ(v.Get(), 0) << "before its first Set a temporary record holds the zero value";
    v.Set(4);
    EXPECT_EQ(v.Get(), 4);
    EXPECT_FALSE(Engine::Prefs::HasKey(v.id));
    // Enabling again must not reset the value, since there is no stored copy to read it back from.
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
    // Bound after Set, so the count covers ClearValue alone. The id takes the place of an owner
    // object.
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
    // Both sides are parsed, so spacing and number format in the stored text do not matter.
    EXPECT_EQ(Engine::ParseJson(Engine::Prefs::GetString(vec.id)),
              Engine::ParseJson(R"({"x":1.5,"y":-2.0,"z":3.0})"));

    const std::int64_t big = 9007199254740993;  // not exact in a double
    LongValue l;
    l.Set(big);
    DoubleValue d;
    d.Set(std::nan(""));
    Vector2IntValue vi;
    vi.Set({-4, 7});
    // Drops the cached values, so that the reads below come from the stored text.
    for (Value<>* r : std::initializer_list<Value<>*>{&l, &d, &vi}) r->OnEnable();
    EXPECT_EQ(l.Get(), big);
    // NaN is not equal to itself, so a plain comparison would fail even after a correct round
    // trip.
    EXPECT_TRUE(std::isnan(d.Get()));
    EXPECT_EQ(vi.Get(), (Engine::Vector2Int{-4, 7}));
}

TEST_F(ValuesTest, DamagedStoredTextFailsTheFirstReadThenServesTheInitialValue) {
    Vector2Value v;
    v._initialValue = {1, 2};
    v.OnEnable();
    Engine::Prefs::SetString(v.id, "{not json");
    EXPECT_THROW(v.Get(), Engine::DataError);
    // The failure is reported once. After that the record falls back to its initial value instead
    // of throwing on each read.
    EXPECT_EQ(v.Get(), (Engine::Vector2{1, 2}));
}

TEST_F(ValuesTest, SetValueChecksTheType) {
    FloatValue v;
    v.SetValue(std::any(2.5f));
    EXPECT_FLOAT_EQ(v.Get(), 2.5f);
    // 2.5 is a double here. The stored type must match exactly, so no conversion to float is
    // tried, and an empty any is refused as well.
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
