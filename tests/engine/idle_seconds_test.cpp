// How long the world lets the platform sleep after a frame: never while something animates, input
// is held or a Routine needs the next frame; until the next timer otherwise (a Routine's wait, a
// delayed destroy, a component's WakeAt), and with none for as long as no input comes. The frame
// after a wait keeps game time exact: its clocks advance by the time waited.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"

using namespace Engine;

namespace {

class Waiter : public Component {
  public:
    Routine Seconds(float s) { co_await WaitSeconds(s); }
    Routine Realtime(float s) { co_await WaitForSecondsRealtime(s); }
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
    Routine Never() {
        co_await WaitUntil([] { return false; });
    }
};

// Moves its sprite a little every frame, as a tween in OnUpdate would.
class Drifter : public Component {
  protected:
    void OnUpdate() override {
        Component::OnUpdate();
        const Vector3 p = transform().LocalPosition();
        transform().SetLocalPosition({p.x + 0.01f, p.y, p.z});
    }
};

TEST(IdleSeconds, FollowWhatTheWorldIsWaitingFor) {
    const double forever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(SlidefallTest::HeadlessApp&, Waiter&)> setUp;
        double low, high;  // the expected range after the set-up frame and one more
    } cases[] = {
        {"nothing runs", [](auto&, Waiter&) {}, forever, forever},
        {"a Routine waits for the next frame",
         [](auto&, Waiter& w) { w.StartRoutine(w.EveryFrame()); }, 0, 0},
        {"a Routine waits for a condition", [](auto&, Waiter& w) { w.StartRoutine(w.Never()); }, 0,
         0},
        {"a Routine waits 50 ms", [](auto&, Waiter& w) { w.StartRoutine(w.Seconds(0.05f)); },
         0.05 - 2.0 / 60 - 1e-6, 0.05 - 1.0 / 60 + 1e-6},
        {"a Routine waits 50 ms of real time",
         [](auto&, Waiter& w) { w.StartRoutine(w.Realtime(0.05f)); }, 0.05 - 2.0 / 60 - 1e-6,
         0.05 - 1.0 / 60 + 1e-6},
        {"a Routine waits 5 s", [](auto&, Waiter& w) { w.StartRoutine(w.Seconds(5)); },
         5 - 2.0 / 60 - 1e-5, 5 - 1.0 / 60 + 1e-5},
        {"a component's timer is due in 2 s",
         [](SlidefallTest::HeadlessApp& app, Waiter&) {
             app.World().WakeAt(Time::unscaledTime + 2);
         },
         2 - 2.0 / 60 - 1e-6, 2 - 1.0 / 60 + 1e-6},
        {"a Routine waits at half speed",
         [](auto&, Waiter& w) {
             Time::timeScale = 0.5f;
             w.StartRoutine(w.Seconds(0.02f));
         },
         // 20 ms of game time less the frame's 8.3 ms, at half speed.
         (0.02 - 1.0 / 120) / 0.5 - 1e-5, (0.02 - 1.0 / 120) / 0.5 + 1e-5},
        {"scaled time stands still",
         [](auto&, Waiter& w) {
             Time::timeScale = 0;
             w.StartRoutine(w.Seconds(0.05f));
         },
         forever, forever},
        {"a delayed destroy is due in 50 ms",
         [](SlidefallTest::HeadlessApp& app, Waiter&) {
             app.World().Destroy(app.World().CreateObject("Doomed"), 0.05f);
         },
         0.05 - 2.0 / 60 - 1e-6, 0.05 - 1.0 / 60 + 1e-6},
        {"the pointer is held",
         [](SlidefallTest::HeadlessApp& app, Waiter&) {
             app.Down({10, 10});
         },
         0, 0},
        {"a sprite drifts every frame",
         [](SlidefallTest::HeadlessApp& app, Waiter&) {
             app.World().CreateObject("Drift")->AddComponent<Drifter>();
         },
         0, 0},
        {"a scene load is asked for",
         [](SlidefallTest::HeadlessApp& app, Waiter&) {
             app.World().Scenes().RequestSceneLoad("Nowhere");
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SlidefallTest::HeadlessApp app;
        auto* waiter = app.World().CreateObject("Waiter")->AddComponent<Waiter>();
        app.Step(2);
        c.setUp(app, *waiter);
        if (std::string(c.what) == "a scene load is asked for") {
            // Asked for after the frame, as a button's handler would: the next frame loads it.
            EXPECT_EQ(app.World().IdleSeconds(), 0) << c.what;
            continue;
        }
        app.Step();
        const double idle = app.World().IdleSeconds();
        EXPECT_GE(idle, c.low) << c.what;
        EXPECT_LE(idle, c.high) << c.what;
        Time::timeScale = 1;
    }
}

// A still screen waits for its next timer in one sleep; the frame that follows takes all of the
// wait into the clocks (a longer frame than the deltaTime cap is not a stall here), so the timer
// is due in that very frame, while what integrates deltaTime still sees one capped frame.
TEST(IdleSeconds, TheFrameAfterAWaitIsOnTime) {
    SlidefallTest::HeadlessApp app;
    auto* waiter = app.World().CreateObject("Waiter")->AddComponent<Waiter>();
    app.Step(2);
    const RoutineHandle wait = waiter->StartRoutine(waiter->Seconds(3));
    app.Step();
    const double idle = app.World().IdleSeconds();
    ASSERT_GT(idle, 2.9);
    const double before = Time::time;
    app.SetFrameTime(idle + 0.004);  // the platform slept that long
    app.Step();
    EXPECT_NEAR(Time::time - before, idle + 0.004, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
    EXPECT_FALSE(app.World().Routines().IsRunning(wait)) << "the timer was late";
    // A stall while something animates (no wait was allowed) still counts as one capped frame.
    waiter->StartRoutine(waiter->EveryFrame());
    app.SetFrameTime(1.0 / 60);
    app.Step();
    const double stalled = Time::time;
    app.SetFrameTime(2);
    app.Step();
    EXPECT_NEAR(Time::time - stalled, Time::maximumDeltaTime, 1e-6);
}

}  // namespace
