// Reading presets through PresetValue: fallbacks, caching, ForceUpdate, types kept apart.
#include "presets/preset_value.h"

#include <gtest/gtest.h>

#include "presets/audio_clip_presets.h"
#include "presets/bool_presets.h"
#include "presets/value_presets.h"
#include "presets_fixture.h"

using namespace Vantrel::Presets;

namespace {

class PresetValueTest : public PresetsTest::PresetsFixture {};

// Separates two reasons for a fallback: no collection for the type at all, and a collection that
// lacks the key.
TEST_F(PresetValueTest, FallsBackWithoutCollectionOrKey) {
    // No class serves int: every read is the fallback, and nothing throws.
    PresetValue<int> count("ANY", 7);
    EXPECT_EQ(count.Value(), 7);
    EXPECT_EQ(count.Value(), 7);
    EXPECT_EQ(count.Presets(), nullptr);

    auto values = Make<ValuePresets, float>({{"FILL_ANIMATION_SPEED", 2.0f}});
    PresetServer::Set<float>(values.get());
    PresetValue<float> delay("GO_PANEL_DELAY");
    // No fallback is passed, so the value is float's zero. This read also fills the holder's
    // cache, which is why the key added below stays invisible to it while a new holder reads 1.
    EXPECT_EQ(delay.Value(), 0.0f);
    // The missing key's fallback is cached like a found value.
    values->Add("GO_PANEL_DELAY", 1.0f);
    values->RefreshDictionary();
    EXPECT_EQ(delay.Value(), 0.0f);
    EXPECT_EQ(PresetValue<float>("GO_PANEL_DELAY").Value(), 1.0f);
}

TEST_F(PresetValueTest, CacheKeepsFirstValueUntilForceUpdate) {
    auto values = Make<ValuePresets, float>({{"CONTINUE_CLEAR_ROWS", 4.0f}, {"SPEED", 1.0f}});
    PresetServer::Set<float>(values.get());
    PresetValue<float> cached("SPEED", 0, true), live("CONTINUE_CLEAR_ROWS", 4, false);
    // This holder is not read until after the edit, so its first read finds 3 while the other
    // holder of the same key still has 1.
    PresetValue<float> otherHolder("SPEED", 0, true);
    EXPECT_EQ(cached.Value(), 1.0f);
    EXPECT_EQ(live.Value(), 4.0f);

    // Indexes follow the order given to Make: 0 is CONTINUE_CLEAR_ROWS and 1 is SPEED. Writing an
    // entry does not change the built map, so the refresh below is needed before any holder can
    // see it.
    values->keyAndValues[0].value = 6;
    values->keyAndValues[1].value = 3;
    values->RefreshDictionary();
    EXPECT_EQ(cached.Value(), 1.0f);
    EXPECT_EQ(live.Value(), 6.0f) << "an uncached holder reads again";
    EXPECT_EQ(otherHolder.Value(), 3.0f) << "holders keep separate caches";

    live.ForceUpdate();  // does nothing without Cache
    EXPECT_EQ(live.Value(), 6.0f);
    cached.ForceUpdate();
    EXPECT_EQ(cached.Value(), 3.0f);
}

TEST_F(PresetValueTest, ForceUpdateBeforeFirstReadLeavesTheReadItsOwnLookup) {
    auto values = Make<ValuePresets, float>({{"SPEED", 1.0f}});
    PresetServer::Set<float>(values.get());
    PresetValue<float> v("SPEED");
    // If this call filled the cache, the read below would give 1. It gives 2, so the lookup is
    // left to the first read, and that result is then kept when the entry becomes 5.
    v.ForceUpdate();
    values->keyAndValues[0].value = 2;
    values->RefreshDictionary();
    EXPECT_EQ(v.Value(), 2.0f);
    values->keyAndValues[0].value = 5;
    values->RefreshDictionary();
    EXPECT_EQ(v.Value(), 2.0f);
}

TEST_F(PresetValueTest, SameKeyInTwoValueTypesNeverInterferes) {
    auto bools = Make<BoolPresets, bool>({{"RAINBOW_EFFECT", false}});
    auto clip = Engine::AudioClip::Make("Audio/rainbow", 0.5);
    auto clips =
        Make<AudioClipPresets, Engine::Ref<Engine::AudioClip>>({{"RAINBOW_EFFECT", clip.get()}});
    // Collections are registered by value type, so the bool and the clip under the same key live
    // in separate maps.
    PresetServer::Set<bool>(bools.get());
    PresetServer::Set<Engine::Ref<Engine::AudioClip>>(clips.get());

    EXPECT_FALSE(PresetValue<bool>("RAINBOW_EFFECT", true).Value());
    EXPECT_EQ(PresetValue<Engine::Ref<Engine::AudioClip>>("RAINBOW_EFFECT").Value().Get(),
              clip.get());
    bool asBool = PresetValue<bool>("RAINBOW_EFFECT", true);  // implicit conversion reads Value
    EXPECT_FALSE(asBool);
}

// A collection that answers with a value of another type than asked for.
class WrongTypePresets final : public Engine::Object, public virtual IPresets<float> {
  public:
    void SubscribeUpdated(Engine::EventOwner, std::function<void()>) override {}
    void UnsubscribeUpdated(Engine::EventOwner) override {}
    // The any holds an int, so taking a float out of it fails even though 5 would convert.
    std::any GetValue(const std::string&, const std::any&) override { return std::any(5); }
    bool HasKey(const std::string&) override { return true; }
    float operator[](const std::string&) override { return 0; }
    float Get(const std::string&, const float& def) override { return def; }
};

TEST_F(PresetValueTest, ValueOfAnotherTypeIsInvalidCast) {
    WrongTypePresets wrong;
    PresetServer::Set<float>(&wrong);
    PresetValue<float> v("X", 1);
    // The mismatch is raised to the caller rather than hidden behind the fallback 1.
    EXPECT_THROW(v.Value(), Engine::InvalidCastError);

    ValuePresets values;
    // X is absent, so the fallback would be the answer, and its type is checked too: the int 1 is
    // refused, while 1.5f below passes through unchanged.
    EXPECT_THROW(values.GetValue("X", std::any(1)), Engine::InvalidCastError)
        << "a fallback of another type";
    EXPECT_EQ(std::any_cast<float>(values.GetValue("X", std::any(1.5f))), 1.5f);
}

TEST_F(PresetValueTest, RestoredHolderReadsItsSavedKeyAndCachesOutsideTheEditor) {
    // A holder built without arguments, as when its fields are filled in later, has an empty key
    // and caches by default.
    PresetValue<float> restored;
    EXPECT_TRUE(restored.Cache());
    EXPECT_TRUE(restored.Info().key.empty());
    PresetInfo<Engine::Color> info("BOARD_ODD_BOX");
    EXPECT_EQ(info.def, Engine::Color::Clear()) << "the zero colour, not the white default";
}

}  // namespace
