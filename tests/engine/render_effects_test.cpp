// Particles and the state animator: burst counts and lifetimes, duration, tracks applied over a
// state's length, normalised time, speed, and unknown states.
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/state_animator.h"
#include "support/headless_app.h"

namespace {

using namespace Engine;
using SlidefallTest::HeadlessApp;

TEST(Particles, ABurstEmitsItsCountLivesItsLifetimeAndFallsUnderGravity) {
    HeadlessApp app;
    SceneObject* o = app.World().CreateObject("Burst");
    o->transform().SetPosition({1, 2, 0});
    auto* ps = o->AddComponent<ParticleSystem>();  // plays on enable with the defaults
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_TRUE(ps->IsPlaying());
    // Nothing has been simulated yet, so every particle still sits at the object's position, with
    // z dropped.
    for (const auto& p : ps->Particles()) EXPECT_EQ(p.position, (Vector2{1, 2}));
    const float vy0 = ps->Particles()[0].velocity.y;
    // A fall in velocity of 0.9 over 0.1 s corresponds to a gravity of 9 units per second squared.
    ps->Simulate(0.1f);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, vy0 - 0.9f, 1e-4);
    // Lifetimes are 0.6 s +- 30 %: all gone by 0.8 s, the system by its 1 s duration.
    ps->Simulate(0.75f);
    // 0.85 s have been simulated, past the longest lifetime of 0.6 * 1.3 = 0.78 s. The system
    // itself stays alive until its duration is over, which the next step reaches at 1.05 s.
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.2f);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FLOAT_EQ(ps->Duration(), 1.0f);
    ps->Play();
    // Stop removes the new burst's particles at once instead of letting them live out their time.
    ps->Stop();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(Particles, AClipAreaKeepsEveryDrawnQuadInsideItAndDropsTheParticlesThatLeave) {
    HeadlessApp app;
    SceneObject* cam = app.World().CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(5);  // 10 world units over 100 pixels
    SceneObject* o = app.World().CreateObject("Burst");
    // Half a unit above the area's lower edge, so particles that fall back soon cross it and
    // exercise the clipping.
    o->transform().SetPosition({0, -1.5f, 0});
    auto* ps = o->AddComponent<ParticleSystem>();  // the defaults: a fountain that falls back
    const Vector2 min{-2, -2}, max{2, 2};
    ps->SetClipArea(min, max);
    const Vector2Int size{100, 100};
    int drawn = 0;
    // Drawing comes before simulating, so the first pass sees the fresh burst; twelve steps of
    // 0.05 s then cover 0.6 s. At 10 pixels a unit around the centre 50, the area's -2 and 2
    // become 30 and 70, with a small tolerance for rounding.
    for (int step = 0; step < 12; ++step) {
        DrawList list;
        ps->Draw(WorldDrawContext(*camera, size, list));
        drawn += static_cast<int>(list.quads.size());
        // The clip area in device pixels (y down): x 30..70, y 30..70.
        for (const DrawQuad& q : list.quads)
            for (const Vector2& c : q.pos)
                EXPECT_TRUE(c.x >= 30 - 1e-3 && c.x <= 70 + 1e-3 && c.y >= 30 - 1e-3 &&
                            c.y <= 70 + 1e-3)
                    << "step " << step << ": a corner at " << c.x << ", " << c.y;
        for (const auto& p : ps->Particles())
            EXPECT_TRUE(p.position.x >= min.x && p.position.x <= max.x && p.position.y >= min.y &&
                        p.position.y <= max.y);
        ps->Simulate(0.05f);
    }
    // Without this the corner checks would also pass if no quad were ever drawn.
    EXPECT_GT(drawn, 0) << "the particles inside are drawn";
}

// Members are initialised in the order they are declared: `o` needs `app`'s world and `anim` needs
// `o`, so their order must not change. "Show" runs once over 0.5 s with three tracks; "Idle" loops
// over 2 s and sets no tracks.
struct AnimatedObject {
    HeadlessApp app;
    SceneObject* o = app.World().CreateObject("Panel");
    StateAnimator* anim = o->AddComponent<StateAnimator>();
    AnimatedObject() {
        StateAnimator::State show;
        show.name = "Show";
        show.length = 0.5f;
        show.alpha = AnimationCurve::Linear(0, 0, 0.5f, 1);
        show.scale = AnimationCurve::Linear(0, 0.5f, 0.5f, 1);
        show.positionY = AnimationCurve::Linear(0, -100, 0.5f, 0);
        StateAnimator::State idle;
        idle.name = "Idle";
        idle.length = 2;
        idle.loop = true;
        anim->States() = {show, idle};
    }
};

TEST(StateAnimator, TracksRunOverTheStateAndNormalisedTimeGrowsPastOne) {
    AnimatedObject a;
    // Added before Play, because Play applies the state's values at time 0 at once: the alpha is 0
    // before any Advance.
    auto* group = a.o->AddComponent<CanvasGroup>();
    a.anim->Play("Show");
    EXPECT_EQ(a.anim->CurrentStateName(), "Show");
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // Halfway through the 0.5 s state, each track is at its midpoint: alpha 0.5, scale 0.5 + 0.25
    // = 0.75 and y -100 + 50 = -50.
    a.anim->Advance(0.25f);
    EXPECT_FLOAT_EQ(a.anim->NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(a.o->transform().LocalScale().x, 0.75f);
    EXPECT_FLOAT_EQ(a.o->transform().LocalPosition().y, -50);
    // The total is now 0.75 s, so normalised time is 0.75 / 0.5 = 1.5, while the curves stay at
    // their end values.
    a.anim->Advance(0.5f);
    EXPECT_FLOAT_EQ(a.anim->NormalizedTime(), 1.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "a finished state holds its last values";
    const auto info = a.anim->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Show"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // Only index 0 is accepted here; 1 throws instead of returning an empty info.
    EXPECT_THROW(a.anim->GetCurrentStateInfo(1), OutOfRangeError);
}

TEST(StateAnimator, SpeedScalesTimeAndAnUnknownStateChangesNothing) {
    AnimatedObject a;
    a.anim->Play("Idle");
    a.anim->SetSpeed(2);
    a.app.Step(30);  // half a second of frames at 1/60
    // Half a second at speed 2 is one second of the 2 s state, so 0.5. Were the animator not
    // disabled below, the next 30 frames would bring it to 1.
    EXPECT_NEAR(a.anim->NormalizedTime(), 0.5f, 1e-3);
    a.anim->Play("Missing");
    EXPECT_EQ(a.anim->CurrentStateName(), "Idle");
    EXPECT_TRUE(
        a.app.Logs().Contains(LogLevel::Warning, "StateAnimator on Panel: no state \"Missing\""));
    a.anim->SetEnabled(false);
    a.app.Step(30);
    EXPECT_NEAR(a.anim->NormalizedTime(), 0.5f, 1e-3) << "a disabled animator stands still";
}

TEST(StateAnimator, AlphaTrackFallsBackToTheSpriteColour) {
    AnimatedObject a;
    auto* r = a.o->AddComponent<SpriteRenderer>();
    r->SetColor({1, 0, 0, 1});
    // Starts at normalised time 0.5, where the alpha track is 0.5. With no CanvasGroup on the
    // object, that value goes into the sprite's colour without an Advance, and red, green and blue
    // stay as set.
    a.anim->Play("Show", 0.5f);
    EXPECT_EQ(r->GetColor(), Color(1, 0, 0, 0.5f));
}

}  // namespace
