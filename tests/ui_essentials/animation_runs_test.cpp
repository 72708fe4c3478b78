// A normalized atomic animation played more than once keeps every run, and neither Stop nor its
// destruction leaves a run holding the animation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.h"
#include "support/headless_app.h"
#include "ui_essentials/curve_normalized_animation.h"
#include "ui_essentials/normalized_atomic_animation.h"

using namespace Engine;
using SlidefallTest::HeadlessApp;
using Vantrel::Essentials::UI::CurveNormalizedAnimation;
using Vantrel::Essentials::UI::IAtomicAnimation;
using Vantrel::Essentials::UI::NormalizedAtomicAnimation;

namespace {

struct RunsHost : Component {};

struct AnimationRig {
    HeadlessApp app;
    RunsHost* runner = SceneObject::Create("runner")->AddComponent<RunsHost>();
    int frames = 0;
    std::unique_ptr<NormalizedAtomicAnimation> anim = std::make_unique<NormalizedAtomicAnimation>(
        "Show", std::make_shared<CurveNormalizedAnimation>(AnimationCurve::Linear(0, 0, 1, 1)),
        [this](float) { ++frames; }, runner, 1.0f, 1.0f);
    std::size_t Runs() { return app.World().Routines().CountForHost(runner->HostKey()); }
};

TEST(AnimationRuns, PlayedTwiceThenDestroyedLeavesNoRunHoldingIt) {
    AnimationRig rig;
    rig.anim->Play(0);
    rig.anim->Play(0);  // the first run keeps going beside the second
    rig.anim.reset();
    rig.app.Step(5);  // a run left behind would call Frame() on the destroyed animation
    EXPECT_EQ(rig.Runs(), 0u);
}

TEST(AnimationRuns, AReplayRunsBesideTheFirstAndEachRaisesCompleted) {
    AnimationRig rig;
    int completed = 0;
    Subscription s = rig.anim->Completed().Connect([&](IAtomicAnimation*) { ++completed; });
    rig.anim->Play(0);
    rig.app.Step(10);
    rig.anim->Play(0);
    EXPECT_EQ(rig.Runs(), 2u);
    rig.app.RunUntil([&] { return completed == 2; }, 200);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(rig.Runs(), 0u);
}

TEST(AnimationRuns, StopEndsEveryRunSilently) {
    AnimationRig rig;
    int completed = 0;
    Subscription s = rig.anim->Completed().Connect([&](IAtomicAnimation*) { ++completed; });
    rig.anim->Play(0);
    rig.anim->Play(0.5f);
    rig.app.Step(2);
    rig.anim->Stop();
    EXPECT_EQ(rig.Runs(), 0u);
    rig.app.Step(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(rig.anim->CurrentStatus(), IAtomicAnimation::Status::None);

    // The shorter of two runs ends first and sets the status to None; Stop still ends the other.
    rig.anim->Play(0);
    rig.anim->Play(0.5f);
    ASSERT_TRUE(rig.app.RunUntil([&] { return completed == 1; }, 200));
    EXPECT_EQ(rig.anim->CurrentStatus(), IAtomicAnimation::Status::None);
    EXPECT_EQ(rig.Runs(), 1u);
    rig.anim->Stop();
    EXPECT_EQ(rig.Runs(), 0u);
    rig.app.Step(120);
    EXPECT_EQ(completed, 1);
}

}  // namespace
