// Animation timing: the curve and number walks, normalized atomic animations and the animators.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/ui/state_animator.h"
#include "support/headless_app.h"
#include "ui_essentials/curve_normalized_animation.h"
#include "ui_essentials/normalized_atomic_animation.h"
#include "ui_essentials/panel.h"
#include "ui_essentials/show_hidable_animator.h"
#include "ui_essentials/state_animator_atomic_animator.h"

using namespace Vantrel::Essentials::UI;
using Engine::AnimationCurve;
using SlidefallTest::HeadlessApp;

namespace {

class Host : public Engine::Component {};

// Collects what the setter and the Completed handler report, so a test can check a run afterwards.
// `app` is the first member because the host is created in its world.
struct AnimRig {
    HeadlessApp app;
    Host* host = nullptr;
    std::vector<float> values;
    int completions = 0;
    // Nothing is playing yet during this step, so it adds neither a value nor a completion to what
    // a test counts.
    AnimRig() {
        host = app.World().CreateObject("Host")->AddComponent<Host>();
        app.Step();  // a frame has run, so the frame time is 1/60 s
    }
    // The animation's setter points into this rig and its runs use the rig's host, so the rig must
    // stay in place and outlive the animation. The tests therefore declare the animation after the
    // rig.
    NormalizedAtomicAnimation Make(AnimationCurve curve, float duration, float speed = 1) {
        return NormalizedAtomicAnimation(
            "A", std::make_shared<CurveNormalizedAnimation>(curve),
            [this](float v) { values.push_back(v); }, host, duration, speed);
    }
    // Frames until `a` completes (-1 when not within 600).
    int FramesToComplete(NormalizedAtomicAnimation& a) {
        // Call this after Play and once per rig: `completions` is not reset, so a second call
        // would return 1 whatever the animation did. The step that runs inside Play is not
        // counted.
        a.Completed().Subscribe(this, [this](IAtomicAnimation*) { ++completions; });
        for (int i = 1; i <= 600; ++i) {
            app.Step();
            if (completions > 0) return i;
        }
        return -1;
    }
};

TEST(NormalizedAtomicAnimation, RunLengthFollowsDurationSpeedAndOffset) {
    struct Case {
        float duration, speed, offset;
        float firstKeyTime;  // the key time the first reported value comes from
        int frames;          // about the duration left at 60 frames a second, plus one frame
    };
    // The frames follow from (1 - offset) * duration / speed * 60: 0.3 * 60 = 18, 0.5 * 2 * 60 =
    // 60 and 0.5 * 60 = 30. An offset of 1.5 lies past the last key, so that run has nothing left
    // to walk and ends on the first counted frame.
    for (const Case& c : {Case{0.3f, 1, 0, 0, 18}, Case{2, 1, 0.5f, 0.5f, 60}, Case{1, 2, 0, 0, 30},
                          Case{1, 1, 1.5f, 1.5f, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << c.duration << " s, speed " << c.speed << ", from " << c.offset);
        AnimRig rig;
        auto a = rig.Make(AnimationCurve::Linear(0, 0, 1, 10), c.duration, c.speed);
        a.Play(c.offset);
        EXPECT_EQ(a.CurrentStatus(), IAtomicAnimation::Status::Playing);
        EXPECT_FLOAT_EQ(a.Normalized(), c.offset);
        ASSERT_FALSE(rig.values.empty()) << "the first step runs inside Play";
        // The curve climbs 10 over one unit of key time, and a run crosses that in duration /
        // speed seconds, so this is the climb of one frame: 10 / 60 / 0.3 = 0.556 in the first
        // case. In the second it is 0.083, which makes the first value 5 + 0.083.
        const float step = 10.f / 60.f / (c.duration / c.speed);
        // Starting at 1.5 the formula would give more than 15, while the curve ends at 10.
        if (c.offset <= 1) {
            EXPECT_NEAR(rig.values.front(), c.firstKeyTime * 10 + step, 1e-3);
        }
        const int frames = rig.FramesToComplete(a);
        // A run that does not complete within 600 frames returns -1 and fails here.
        EXPECT_GE(frames, c.frames);
        EXPECT_LE(frames, c.frames + 1);
        EXPECT_FLOAT_EQ(rig.values.back(), 10) << "the last value is the last key's";
        EXPECT_TRUE(std::is_sorted(rig.values.begin(), rig.values.end()) || c.offset > 1);
        EXPECT_EQ(a.CurrentStatus(), IAtomicAnimation::Status::None);
        EXPECT_EQ(rig.completions, 1);
    }
}

// No frame is stepped in this test, so every check shows what the walk did inside StartRoutine
// itself.
TEST(CurveWalk, DegenerateRangesFinishWithoutLooping) {
    AnimRig rig;
    int finished = 0;
    std::vector<float> values;
    auto onFrame = [&](float v) { values.push_back(v); };
    auto onDone = [&] { ++finished; };
    // Every key at one time: no value, finished at once.
    rig.host->StartRoutine(CurveNormalizedAnimation::MoveTowardsEnumerator(
        AnimationCurve::Constant(0.5f, 0.5f, 3), onFrame, onDone, 1, 0));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(values.empty());
    // A zero or negative time must still arrive (and at once), not walk away from the end.
    for (float t : {0.f, -1.f}) {
        values.clear();
        rig.host->StartRoutine(
            CurveNormalizedAnimation::MoveTowardsEnumerator(0, 4, onFrame, onDone, t));
        EXPECT_EQ(values, std::vector<float>{4});
    }
    // One finish came from the single-time curve and two from the loop. The curve without keys
    // must leave the count at 3, since a walk that fails does not report itself as done.
    EXPECT_EQ(finished, 3);
    // A curve without keys is a fault of the data, reported as an error of the Routine.
    auto r =
        CurveNormalizedAnimation::MoveTowardsEnumerator(AnimationCurve(), onFrame, onDone, 1, 0);
    rig.host->StartRoutine(std::move(r));
    EXPECT_NE(rig.app.Problems().find("no keys"), std::string::npos) << rig.app.Problems();
    EXPECT_EQ(finished, 3);
}

TEST(NormalizedAtomicAnimation, StopIsSilentAndResets) {
    AnimRig rig;
    auto a = rig.Make(AnimationCurve::Linear(0, 0, 1, 1), 1);
    a.Stop();  // idle: nothing
    EXPECT_EQ(a.CurrentStatus(), IAtomicAnimation::Status::None);
    a.Play(0.25f);
    a.Completed().Subscribe(&rig, [&](IAtomicAnimation*) { ++rig.completions; });
    rig.app.Step(10);
    // Taken just before Stop, so that a single later call of the setter shows up as a difference.
    const auto reported = rig.values.size();
    a.Stop();
    EXPECT_FLOAT_EQ(a.Normalized(), 0);
    EXPECT_EQ(a.CurrentStatus(), IAtomicAnimation::Status::None);
    // From 0.25 the one-second run has about 45 frames to go and 10 are used, so 90 more would
    // carry a surviving run well past its end. Without that margin the zero completions would
    // prove nothing.
    rig.app.Step(90);
    EXPECT_EQ(rig.completions, 0);
    EXPECT_EQ(rig.values.size(), reported) << "the run must end with Stop";
}

TEST(ShowHidableAnimator, PlaysByNameAndReportsCompletion) {
    HeadlessApp app;
    app.Step();
    Engine::SceneObject* o = app.World().CreateObject("Animated");
    // The object stays off until the curves and speeds are set, so they are in place when
    // activation comes and the list of animations is read.
    o->SetActive(false);
    auto* animator = o->AddComponent<ShowHidableAnimator>();
    animator->_showInfo.curve = AnimationCurve::Linear(0, 0, 1, 1);
    // This value works as a length in seconds, not as a rate: 0.3 takes about 18 frames below, and
    // a larger number plays longer.
    animator->_showInfo.speed = 0.3f;
    animator->_hideInfo.curve = AnimationCurve::Linear(0, 1, 1, 0);
    animator->_hideInfo.speed = 0.5f;
    o->SetActive(true);
    ASSERT_EQ(animator->Animations().size(), 2u);
    EXPECT_EQ(animator->Animations()[0]->Name(), "Show");
    EXPECT_EQ(animator->Animations()[1]->Name(), "Hide");

    std::vector<float> showValues;
    // RunFrame is reached through the concrete type. The cast is unchecked, so it relies on the
    // animator building its entries as NormalizedAtomicAnimation.
    static_cast<NormalizedAtomicAnimation*>(animator->Animations()[0])
        ->RunFrame.Subscribe(&app, [&](IAtomicAnimation*, float v) { showValues.push_back(v); });
    std::vector<std::string> completed;
    animator->Completed.Subscribe(&app, [&](std::string n) { completed.push_back(n); });

    animator->Play("Show");
    EXPECT_EQ(animator->Animation(), animator->Animations()[0]);
    int frames = 0;
    // Animation() turns null when the run ends, which is what stops the loop; the cap keeps a run
    // that hangs from blocking the test.
    while (animator->Animation() && frames < 100) {
        app.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 18, 1);  // 0.3 s plus the frame after the last step
    EXPECT_EQ(completed, std::vector<std::string>{"Show"});
    EXPECT_FLOAT_EQ(showValues.back(), 1);
    EXPECT_TRUE(std::is_sorted(showValues.begin(), showValues.end()));

    // Stop is silent; an unknown name plays nothing and its Routine ends at once.
    animator->Play("Hide");
    animator->Stop();
    EXPECT_EQ(animator->Animation(), nullptr);
    // The hide lasts 0.5 s, or 30 frames, so 40 would be enough for a surviving run to complete
    // and add a second name.
    app.Step(40);
    EXPECT_EQ(completed.size(), 1u);
    Engine::Routine r = animator->PlayEnumerator("Spin");
    auto* host = app.World().CreateObject("H")->AddComponent<Host>();
    // No step follows, so the Routine must already be over when StartRoutine returns.
    auto handle = host->StartRoutine(std::move(r));
    EXPECT_FALSE(app.World().Routines().IsRunning(handle));
}

TEST(StateAnimatorAtomicAnimator, APanelWaitsForTheNamedStateToPlayOut) {
    HeadlessApp app;
    app.Step();
    Engine::SceneObject* o = app.World().CreateObject("Screen");
    o->SetActive(false);
    auto* states = o->AddComponent<Engine::StateAnimator>();
    // Both states last half a second, so the panel's wait can be counted in frames: 0.5 * 60 = 30.
    for (const char* name : {"Show", "Hide"}) {
        Engine::StateAnimator::State s;
        s.name = name;
        s.length = 0.5f;
        s.scale = AnimationCurve::Linear(0, 0.5f, 0.5f, 1);
        states->States().push_back(s);
    }
    auto* panel = o->AddComponent<Panel>();
    // The panel is set up while its object is off. These settings make Show(true) wait for the
    // state animator instead of finishing inside the call.
    panel->_animate = true;
    panel->anim._useStateAnimatorInstead = true;
    panel->anim._stateAnimator = states;

    std::string completed;
    // Reads the state's name at the moment of completion, which shows that "Show" was still the
    // current state when the panel finished.
    panel->Show(true, [&] { completed = states->CurrentStateName(0); });
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    int frames = 0;
    while (panel->CurrentShowState() != ShowState::Show && frames < 100) {
        app.Step();
        ++frames;
        // The panel may already have finished in this step, so the state's progress is checked
        // only while it is still waiting.
        if (panel->CurrentShowState() != ShowState::Show) {
            EXPECT_LT(states->NormalizedTime(0), 0.99f) << "finished before the state played out";
        }
    }
    EXPECT_NEAR(frames, 30, 2);  // half a second
    EXPECT_EQ(completed, "Show");

    // Another state playing on layer 0 does not count as the requested one.
    StateAnimatorAtomicAnimator wrapper(states, panel);
    auto* host = app.World().CreateObject("H")->AddComponent<Host>();
    auto handle = host->StartRoutine(wrapper.PlayEnumerator("Hide"));
    // "Show" takes the place of the requested "Hide" before the frame and again after it. The
    // Routine waits for "Hide" by name, so it must still be running.
    states->Play("Show", 1);
    app.Step();
    states->Play("Show", 1);
    EXPECT_TRUE(app.World().Routines().IsRunning(handle));
}

}  // namespace
