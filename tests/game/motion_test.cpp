// The motion settings change what a turn takes on screen: the frames from releasing a shape to
// the board at rest (falls, breaks, the rainbow's glow and the new row's rise) under each
// combination of animation speed and reduced motion, and the particles a break throws.
#include "engine/core/motion.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "game/game_settings.h"
#include "play_fixture.h"
#include "presets/bool_presets.h"
#include "presets/preset_server.h"

using GameTest::PlayScene;
using SlidefallTest::HeadlessApp;

namespace {

struct Turn {
    int frames = 0;
    int particles = 0;
};

Turn MeasureTurn(bool reduced, GameSettings::AnimationSpeed speed) {
    HeadlessApp app;
    PlayScene scene(app, GameTest::kRainbowBreak);
    GameSettings::SetReducedMotion(reduced);
    GameSettings::SetSpeed(speed);
    scene.Press({0, 2});
    scene.MoveBy(3);
    const auto released = Engine::Time::frameCount;
    scene.Release();
    Turn t;
    EXPECT_TRUE(scene.app.RunUntil(
        [&] {
            for (auto* p : app.World().FindObjectsOfType<Engine::ParticleSystem>())
                t.particles = std::max(t.particles, p->ParticleCount());
            return scene.input->Interactable && !scene.logic->Processing() &&
                   app.World().Routines().CountForHost(scene.logic->HostKey()) == 0 &&
                   app.World().Routines().CountForHost(scene.input->HostKey()) == 0;
        },
        2000))
        << app.Problems();
    t.frames = static_cast<int>(Engine::Time::frameCount - released);
    EXPECT_EQ(scene.level->Score(), 24);  // the same turn under every setting
    return t;
}

TEST(MotionTest, AnimationSpeedAndReducedMotionShortenTheFramesOfATurn) {
    using Speed = GameSettings::AnimationSpeed;
    const Turn normal = MeasureTurn(false, Speed::Normal);
    const Turn fast = MeasureTurn(false, Speed::Fast);
    const Turn reduced = MeasureTurn(true, Speed::Normal);
    const Turn both = MeasureTurn(true, Speed::Fast);
    std::cout << "[ frames ] normal " << normal.frames << ", fast " << fast.frames << ", reduced "
              << reduced.frames << ", reduced and fast " << both.frames << "\n";
    ASSERT_GT(normal.frames, 30);
    // A handful of frames are steps of the turn, not animation: they do not shrink.
    constexpr int kSteps = 10;
    EXPECT_LE(fast.frames, normal.frames / 2 + kSteps);
    EXPECT_LT(fast.frames, normal.frames);
    EXPECT_LE(reduced.frames, normal.frames / 3 + kSteps);
    EXPECT_LT(both.frames, reduced.frames);
    // Fewer particles under reduced motion, the same number at either speed.
    EXPECT_GT(normal.particles, 0);
    EXPECT_EQ(fast.particles, normal.particles);
    EXPECT_LE(reduced.particles, (normal.particles + 2) / 3);
}

TEST(MotionTest, SettingsAreStoredUnderReadableKeysAndApplied) {
    HeadlessApp app;
    PlayScene scene(app);
    EXPECT_FALSE(GameSettings::ReducedMotion());
    EXPECT_EQ(GameSettings::Speed(), GameSettings::AnimationSpeed::Normal);
    EXPECT_TRUE(GameSettings::Vibration());
    EXPECT_FLOAT_EQ(Engine::Motion::durationScale, 1);

    GameSettings::SetReducedMotion(true);
    GameSettings::SetSpeed(GameSettings::AnimationSpeed::Fast);
    GameSettings::SetVibration(false);
    EXPECT_EQ(Engine::Prefs::GetInt("SETTINGS_REDUCED_MOTION"), 1);
    EXPECT_EQ(Engine::Prefs::GetString("SETTINGS_ANIMATION_SPEED"), "fast");
    EXPECT_EQ(Engine::Prefs::GetInt("SETTINGS_VIBRATION"), 0);
    EXPECT_TRUE(Engine::Motion::reduced);
    EXPECT_FLOAT_EQ(Engine::Motion::durationScale, 1.0f / 6.0f);

    // A text that is not one of ours reads as the default.
    Engine::Prefs::SetString("SETTINGS_ANIMATION_SPEED", "ludicrous");
    EXPECT_EQ(GameSettings::Speed(), GameSettings::AnimationSpeed::Normal);
}

}  // namespace

// The designers' REDUCED_MOTION flag reduces motion as the player's setting does, through the
// engine's one switch: the tweens, fades and particles go still with the board's effects.
TEST(MotionTest, ThePresetFlagSetsTheEngineSwitch) {
    HeadlessApp app;
    PlayScene scene(app);
    auto* bools =
        dynamic_cast<Vantrel::Presets::BoolPresets*>(Vantrel::Presets::PresetServer::Get<bool>());
    ASSERT_NE(bools, nullptr);
    // A read builds the collection's merged key map, which the flag is then set in.
    bools->GetValue("REDUCED_MOTION", std::any(false));
    ASSERT_TRUE(bools->keyVsValues.contains("REDUCED_MOTION"))
        << "the shipped bool presets lack REDUCED_MOTION";
    bool* flag = &bools->keyVsValues["REDUCED_MOTION"];
    ASSERT_FALSE(GameSettings::ReducedMotion());
    *flag = true;
    GameSettings::Apply();
    const bool reducedByPreset = Engine::Motion::reduced;
    *flag = false;
    GameSettings::Apply();
    EXPECT_TRUE(reducedByPreset);
    EXPECT_FALSE(Engine::Motion::reduced);
}
