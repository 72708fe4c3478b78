// The game's authored resources/Presets: every key the game reads is there with its intended
// type, so no reader ever falls back.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "presets/color_presets.h"
#include "presets/preset_value.h"
#include "presets/tween_info.h"
#include "presets_fixture.h"

using namespace Vantrel::Presets;
using Engine::Ref;

namespace {

// Runs against the authored preset data and compares it with what the game expects. Most keys are
// checked twice: Has shows that the key exists in the collection for its type, then PresetValue
// reads it the way game code does. The first step is needed because a read can fall back to a
// default and hide a missing key. Logging is captured for the whole test, so an error reported by
// any of these reads fails the final check.
class AuthoredPresetsTest : public PresetsTest::PresetsFixture {
  protected:
    void SetUp() override {
        PresetsFixture::SetUp();
        Engine::Resources::RegisterLoader("sprite", ".png", Engine::Sprite::LoadFile);
        Engine::Resources::RegisterLoader("clip", ".wav", Engine::AudioClip::LoadFile);
        Engine::Resources::Clear();
    }

    // Whether the collection for T exists and has `key`.
    template <class T>
    static ::testing::AssertionResult Has(const std::string& key) {
        // Collections are looked up by type and the result may be null, so this is tested before
        // the key. The two messages tell a missing collection from a missing key.
        IPresets<T>* presets = PresetServer::Get<T>();
        if (!presets) return ::testing::AssertionFailure() << "no collection for " << key;
        if (!presets->HasKey(key)) return ::testing::AssertionFailure() << "missing " << key;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(AuthoredPresetsTest, EveryKeyTheGameReadsIsAuthored) {
    auto logs = std::make_shared<Engine::CapturingSink>();
    Engine::ScopedLogSink scope(logs);

    EXPECT_TRUE(Has<Engine::Vector2Int>("BOARD_SIZE"));
    EXPECT_EQ(PresetValue<Engine::Vector2Int>("BOARD_SIZE").Value(), (Engine::Vector2Int{8, 10}));

    // An expected value of -1 means that only the key's presence is checked in the loop. Cycles
    // and minimum alpha get range checks after it.
    const std::vector<std::pair<const char*, float>> floats = {
        {"FILL_ANIMATION_SPEED", 2},
        {"CONTINUE_CLEAR_ROWS", 4},
        {"CP_SHOW_SKIP_NORMALIZED", 0.6f},
        {"CONTINUE_TIMEOUT", 5},
        {"GO_PANEL_DELAY", 1},
        {"SPLASH_DURATION", 1},
        {"RAINBOW_ANIMATION_CYCLES", -1},
        {"RAINBOW_ANIMATION_CYCLE_DELAY", -1},
        {"RAINBOW_ANIMATION_MIN_ALPHA", -1},
        {"RAINBOW_CYCLE_TIME", -1}};
    for (auto [key, expected] : floats) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Has<float>(key));
        if (expected >= 0) {
            // No expected number is -100, so a read that fell back could not match by accident.
            EXPECT_FLOAT_EQ(PresetValue<float>(key, -100).Value(), expected);
        }
    }
    EXPECT_GE(PresetValue<float>("RAINBOW_ANIMATION_CYCLES").Value(), 1.0f);
    const float minAlpha = PresetValue<float>("RAINBOW_ANIMATION_MIN_ALPHA").Value();
    // Both ends are excluded: neither 0 nor 1 is accepted.
    EXPECT_TRUE(minAlpha > 0 && minAlpha < 1);

    // RAINBOW_EFFECT names a clip here and a bool further down. Each type has its own collection,
    // so the two do not clash.
    for (const char* key : {"GAME_OVER", "BLOCK_PLACE", "RAINBOW_EFFECT", "NEW_ROW"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Has<Ref<Engine::AudioClip>>(key));
        EXPECT_TRUE(PresetValue<Ref<Engine::AudioClip>>(key).Value()) << "the clip loads";
    }
    const auto breaks = PresetValue<std::vector<Ref<Engine::AudioClip>>>("BLOCK_BREAK").Value();
    EXPECT_EQ(breaks.size(), 3u);
    // The size alone would also pass with empty references, so each clip is checked for having
    // loaded.
    for (const auto& c : breaks) EXPECT_TRUE(c);

    EXPECT_TRUE(Has<Engine::Color>("BOARD_ODD_BOX"));
    EXPECT_TRUE(Has<Engine::Color>("BOARD_EVEN_BOX"));
    EXPECT_EQ(PresetValue<Engine::Color>("BOARD_EVEN_BOX").Value(),
              *Engine::Color::FromHex("#20264A"));
    // HasSelfContained is reached through the concrete ColorPresets type. Has finds BOARD_ODD_BOX
    // above while this is false for the same key, so the colour must come from a child collection.
    EXPECT_FALSE(dynamic_cast<ColorPresets*>(PresetServer::Get<Engine::Color>())
                     ->HasSelfContained("BOARD_ODD_BOX"))
        << "the colours come from the Theme child";

    // Each key is paired with the exact number of sprites its list must hold, and each sprite must
    // load.
    const std::vector<std::pair<const char*, std::size_t>> spriteLists = {
        {"BREAK_COLOR_PARTICLE", 7}, {"NEXT_SHAPE_SIZE_SPRITES", 4}};
    for (auto [key, count] : spriteLists) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Has<std::vector<Ref<Engine::Sprite>>>(key));
        const auto sprites = PresetValue<std::vector<Ref<Engine::Sprite>>>(key).Value();
        EXPECT_EQ(sprites.size(), count);
        for (const auto& s : sprites) EXPECT_TRUE(s);
    }

    EXPECT_TRUE(Has<Engine::AnimationCurve>("RAINBOW_CYCLE"));
    EXPECT_TRUE(Has<bool>("RAINBOW_EFFECT"));
    // The fallback is false, so true can only come from the authored data.
    EXPECT_TRUE(PresetValue<bool>("RAINBOW_EFFECT", false).Value());

    struct Tween {
        const char* key;
        float time;
        bool easeIn;  // slow start (below the diagonal at mid-time) or slow end (above it)
    };
    for (const Tween& t : {Tween{"DROP_TWEEN", 0.15f, true}, Tween{"NEW_ROW_TWEEN", 0.2f, false}}) {
        SCOPED_TRACE(t.key);
        EXPECT_TRUE(Has<TweenInfo>(t.key));
        const TweenInfo tween = PresetValue<TweenInfo>(t.key).Value();
        EXPECT_FLOAT_EQ(tween.time, t.time);
        EXPECT_FLOAT_EQ(tween.curve.Evaluate(0), 0);
        EXPECT_FLOAT_EQ(tween.curve.Evaluate(1), 1);
        // Both curves run from 0 to 1, so the value at mid-time shows the easing: DROP_TWEEN must
        // be below 0.5 there, and NEW_ROW_TWEEN must not be.
        EXPECT_EQ(tween.curve.Evaluate(0.5f) < 0.5f, t.easeIn);
    }
    EXPECT_TRUE(logs->Messages(Engine::LogLevel::Error).empty());
}

}  // namespace
