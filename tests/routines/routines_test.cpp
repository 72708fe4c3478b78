// The routine utilities on the real world: builders driven frame by frame, the self-removing
// hosts, event waits, the one-instance base and the small helpers.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "routines/delay_destroyer.h"
#include "routines/extensions.h"
#include "routines/late_call.h"
#include "routines/simple_routine.h"
#include "routines/singleton.h"
#include "routines/vector_extensions.h"
#include "routines/wait_until_event.h"
#include "support/headless_app.h"

using Engine::Routine;
using Engine::SceneObject;
using Engine::Time;

namespace {

// Drives routines, waits and self-removing components in a headless app, one frame at a time, and
// checks the exact frame in which each thing happens. A test starts a routine on a host component,
// steps the app, and then compares what the callbacks recorded with frame counts worked out from a
// fixed step of 0.05 s. Starting a routine runs it up to its first wait at once, so many checks
// come straight after the start, before a step. Callbacks write to the test's own locals by
// reference, so the steps have to finish a routine before those locals go. The last two tests
// cover plain helpers and need no app.
struct Host : Engine::Component {};

class RoutinesTest : public ::testing::Test {
  protected:
    RoutinesTest() {
        // The frame counts expected below rest on this step: 0.1 s is two frames and 0.2 s is
        // four. Changing it means working them out again.
        app.SetFrameTime(0.05);
        app.Step(1);  // a frame has run: deltaTime is 0.05 from here on
        host = SceneObject::Create("host")->AddComponent<Host>();
    }
    std::uint64_t Frame() const { return Time::frameCount; }

    // The app owns the world the host lives in, so the raw host pointer is good just as long as
    // this member.
    SlidefallTest::HeadlessApp app;
    Host* host = nullptr;
};

// What a move reported, frame by frame.
struct Trace {
    // Both lists grow in the same callback, so index i in one belongs to index i in the other.
    std::vector<float> values;
    std::vector<std::uint64_t> frames;
    std::uint64_t finishedFrame = 0;
    int finished = 0;
    // The callback holds a pointer to this Trace, which therefore has to stay in place until the
    // routine using it has ended.
    SimpleRoutine::FloatAction OnValue() {
        return [this](float v) {
            values.push_back(v);
            frames.push_back(Time::frameCount);
        };
    }
    SimpleRoutine::Action OnFinished() {
        return [this] {
            ++finished;
            finishedFrame = Time::frameCount;
        };
    }
};

TEST_F(RoutinesTest, MovesReportEachFrameAndEndExactlyOnTheTarget) {
    struct Case {
        const char* name;
        std::function<Routine(Trace&)> make;
        std::vector<float> values;
    };
    // Declared before the table because one of its cases writes here by reference; it is checked
    // after the whole loop.
    std::vector<float> speedAskedAt;
    const std::vector<Case> cases = {
        {"0 to 1 at 10/s",
         [](Trace& t) {
             // 10 per second at 0.05 s is 0.5 a frame, so the target is reached on the second
             // value.
             return SimpleRoutine::MoveTowardsRoutine(0.f, 1.f, t.OnValue(), t.OnFinished(), 10.f);
         },
         {0.5f, 1.f}},
        {"downwards",
         [](Trace& t) {
             // Steps of 0.4 give 0.6 and 0.2; the next would be -0.2 and is held at the target 0.
             return SimpleRoutine::MoveTowardsRoutine(1.f, 0.f, t.OnValue(), t.OnFinished(), 8.f);
         },
         {0.6f, 0.2f, 0.f}},
        {"equal ends report nothing",
         [](Trace& t) {
             return SimpleRoutine::MoveTowardsRoutine(3.f, 3.f, t.OnValue(), t.OnFinished(), 1.f);
         },
         {}},
        {"speed read before each step",
         [&speedAskedAt](Trace& t) {
             // The speed is asked for with the value before the step. At 0 it is 5, which moves to
             // 0.25; 0.25 is no longer below the limit, so 20 applies and that step of 1 is cut
             // off at the target.
             return SimpleRoutine::MoveTowardsRoutine(0.f, 1.f, t.OnValue(), t.OnFinished(),
                                                      [&speedAskedAt](float v) {
                                                          speedAskedAt.push_back(v);
                                                          return v < 0.25f ? 5.f : 20.f;
                                                      });
         },
         {0.25f, 1.f}},
        {"curve, 1 s over key times 0..2",
         [](Trace& t) {
             // The curve's value is twice its time. A run of 0.2 s takes four frames over two
             // units of key time, so each frame advances 0.5 and adds 1. The duration stretches
             // the curve and does not cut it.
             return SimpleRoutine::MoveTowardsRoutine(Engine::AnimationCurve::Linear(0, 0, 2, 4),
                                                      t.OnValue(), t.OnFinished(), 0.2f, false);
         },
         {1.f, 2.f, 3.f, 4.f}},
        {"curve reversed",
         [](Trace& t) {
             // Two frames cover the two units of key time backwards: time 1 gives 2, time 0 gives
             // 0.
             return SimpleRoutine::MoveTowardsRoutine(Engine::AnimationCurve::Linear(0, 0, 2, 4),
                                                      t.OnValue(), t.OnFinished(), 0.1f, true);
         },
         {2.f, 0.f}},
        {"angle the short way down through 0",
         [](Trace& t) {
             // From 10 to 350 the short way is 20 degrees down, at 5 a frame. The values run on
             // below zero to -10, the same direction as 350, and one more frame then reports the
             // target as it was written.
             return SimpleRoutine::MoveTowardsAngleRoutine(10.f, 350.f, t.OnValue(), t.OnFinished(),
                                                           100.f);
         },
         {5.f, 0.f, -5.f, -10.f, 350.f}},
        {"lerp towards 1.1 ends on 1",
         [](Trace& t) {
             // Each frame covers half of what is left to 1.1: 0.55, 0.825, 0.9625, then 1.03125,
             // which is held at 1. Aiming at 1 itself would halve the gap again and again without
             // this crossing.
             return SimpleRoutine::LerpNormalizedRoutine(t.OnValue(), t.OnFinished(), 10.f, 0.f,
                                                         1.1f);
         },
         {0.55f, 0.825f, 0.9625f, 1.f}},
    };
    for (const Case& c : cases) {
        Trace t;
        const auto startFrame = Frame();
        host->StartRoutine(c.make(t));
        // The longest case needs five frames. The surplus lets a value reported after the end show
        // up in the size check.
        app.Step(10);
        ASSERT_EQ(t.values.size(), c.values.size()) << c.name;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_NEAR(t.values[i], c.values[i], 1e-5) << c.name << " #" << i;
            EXPECT_EQ(t.frames[i], startFrame + i)
                << c.name << ": one value per frame, from the start";
        }
        if (!c.values.empty()) {
            // Values on the way may carry rounding error, but the last one must equal the target
            // with no tolerance.
            EXPECT_EQ(t.values.back(), c.values.back()) << c.name << ": exact end";
        }
        EXPECT_EQ(t.finished, 1) << c.name;
        // The finish callback comes in the frame of the last value: two values end at startFrame +
        // 1. With no values it comes in the starting frame.
        EXPECT_EQ(t.finishedFrame, startFrame + (c.values.empty() ? 0 : c.values.size() - 1))
            << c.name;
    }
    // Two questions for two steps; the speed is not asked for again once the target is reached.
    EXPECT_EQ(speedAskedAt, (std::vector<float>{0.f, 0.25f}));
}

// With n at 0 the loop awaits nothing, so the id is recorded in the frame the routine starts.
Routine Frames(int n, std::vector<int>* finished, int id) {
    for (int i = 0; i < n; ++i) co_await Engine::NextFrame();
    finished->push_back(id);
}

TEST_F(RoutinesTest, MergeParallelReportsEachInFinishingOrderThenAll) {
    Host* target = SceneObject::Create("target")->AddComponent<Host>();
    std::vector<int> finished;
    std::vector<std::size_t> singles;
    int all = 0;
    std::vector<Routine> list;
    // The children need 3, 1 and 0 frames, so they finish in the reverse of their list order. That
    // tells a report by list index from one by finishing position.
    list.push_back(Frames(3, &finished, 0));
    list.push_back(Frames(1, &finished, 1));
    list.push_back(Frames(0, &finished, 2));
    host->StartRoutine(SimpleRoutine::MergeParallel(
        std::move(list), target, [&](std::size_t i) { singles.push_back(i); },
        [&] {
            ++all;
            EXPECT_EQ(singles.size(), 3u) << "allCompleted before the last one";
        }));
    // The child with no wait has already finished inside StartRoutine, and it is reported by its
    // index 2.
    EXPECT_EQ(singles, std::vector<std::size_t>{2});
    auto& routines = app.World().Routines();
    EXPECT_EQ(routines.CountForHost(target->HostKey()), 2u) << "children run on the target host";
    app.Step(3);
    EXPECT_EQ(singles, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(finished, (std::vector<int>{2, 1, 0}));
    // All children are done after three steps. The total is checked one step later, so the merge
    // may notice the last child in the following frame.
    app.Step(1);
    EXPECT_EQ(all, 1);

    int emptyDone = 0;
    // The callback for single children may be null, and with no children the final callback still
    // runs, without a step.
    host->StartRoutine(SimpleRoutine::MergeParallel({}, target, nullptr, [&] { ++emptyDone; }));
    EXPECT_EQ(emptyDone, 1) << "an empty merge completes in the frame it starts";
}

Routine ThrowAfterAFrame() {
    // The wait moves the throw into a later frame, when the merge is already waiting on this
    // child.
    co_await Engine::NextFrame();
    throw std::runtime_error("bad tween");
}

TEST_F(RoutinesTest, MergeParallelEndsWhenAChildThrows) {
    // A turn waits on a merge of its animations: one that fails must not leave it waiting.
    std::vector<int> finished;
    int all = 0;
    std::vector<Routine> list;
    list.push_back(ThrowAfterAFrame());
    list.push_back(Frames(2, &finished, 1));
    host->StartRoutine(
        SimpleRoutine::MergeParallel(std::move(list), nullptr, nullptr, [&] { ++all; }));
    // More than the two frames the healthy child needs, so both the failure and the normal ending
    // have been seen by the merge.
    app.Step(4);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(finished, std::vector<int>{1});
    bool logged = false;
    for (const auto& m : app.Logs().Messages(Engine::LogLevel::Error))
        logged |= m.find("bad tween") != std::string::npos;
    EXPECT_TRUE(logged) << app.Problems();
}

TEST_F(RoutinesTest, MergeSequenceWaitsAfterEveryRoutine) {
    std::vector<int> finished;
    std::vector<Routine> list;
    // The routines take no time themselves, so the whole length measured below comes from the
    // waits between and after them.
    for (int i = 0; i < 3; ++i) list.push_back(Frames(0, &finished, i));
    std::uint64_t doneFrame = 0;
    const auto start = Frame();
    host->StartRoutine(SimpleRoutine::MergeSequence(
        std::move(list), [&] { doneFrame = Frame(); }, 0.2f));
    EXPECT_EQ(finished, std::vector<int>{0});
    app.Step(11);
    // Zero means the callback has not run. All three routines are done by now, but the wait after
    // the last one is still going on.
    EXPECT_EQ(doneFrame, 0u);
    EXPECT_EQ(finished, (std::vector<int>{0, 1, 2}));
    app.Step(1);
    EXPECT_EQ(doneFrame, start + 12) << "3 × 0.2 s at 0.05 s a frame";
}

TEST_F(RoutinesTest, EveryFrameAndWaitUntilTestAtOnce) {
    int frames = 0, done = 0;
    host->StartRoutine(SimpleRoutine::EveryFrameRoutine([&] { return frames == 3; },
                                                        [&] { ++frames; }, [&] { ++done; }));
    // The condition is tested before the action. The start makes the count 1 and two steps bring
    // it to 3; the third step finds the condition true and finishes without another action.
    EXPECT_EQ(frames, 1);
    app.Step(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(done, 1);

    int waited = 0;
    host->StartRoutine(SimpleRoutine::WaitUntilRoutine([] { return true; }, [&] { ++waited; }));
    EXPECT_EQ(waited, 1);

    int called = 0;
    // Without a condition the routine is refused: neither callback runs, nothing stays on the
    // host, and one error is logged.
    host->StartRoutine(SimpleRoutine::EveryFrameRoutine(
        nullptr, [&] { ++called; }, [&] { ++called; }));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(app.World().Routines().CountForHost(host->HostKey()), 0u);
    EXPECT_EQ(app.Logs().Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(app.Problems().find("Terminate condition is required to call the routine"),
              std::string::npos);
}

TEST_F(RoutinesTest, HostedOperationsApplyTheAutoDestructRule) {
    // The last two flags separate removing the component from removing its object. A component on
    // someone else's object may take itself away but must leave that object standing.
    struct Case {
        const char* name;
        bool onHost;
        bool autoDestruct;
        bool stopManually;
        bool componentGone, objectGone;
    };
    const std::vector<Case> cases = {
        {"own object, auto", false, true, false, true, true},
        {"own object, kept", false, false, false, false, false},
        {"on host, auto", true, true, false, true, false},
        {"on host, stopped", true, true, true, true, false},
        {"own object, stopped", false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SimpleRoutine* r =
            SimpleRoutine::Create(c.onHost ? &host->Owner() : nullptr, c.autoDestruct);
        EXPECT_EQ(r->IsMineObject, !c.onHost) << c.name;
        if (!c.onHost) {
            EXPECT_EQ(r->Owner().Name(), "SimpleRoutine") << c.name;
        }
        // These references turn false once their target is destroyed. After an operation has ended
        // the test asks them, since r may point at a removed component.
        Engine::Ref<SimpleRoutine> ref(r);
        Engine::Ref<SceneObject> object(&r->Owner());
        int finished = 0;
        bool aliveInCallback = false;
        r->Delay(0.1f, [&] {
            ++finished;
            // Records that the component still exists while its own finish callback runs; removal
            // has to follow the callback.
            aliveInCallback = static_cast<bool>(ref);
        });
        if (c.stopManually) {
            // Stopping skips the finish callback but still applies the automatic removal, as the
            // two stopped rows expect.
            r->StopRoutinesManually();
        } else {
            app.Step(1);
            EXPECT_EQ(finished, 0) << c.name;
            app.Step(1);
        }
        EXPECT_EQ(finished, c.stopManually ? 0 : 1) << c.name;
        if (!c.stopManually) {
            EXPECT_TRUE(aliveInCallback) << c.name;
        }
        // Immediately: no frame has to pass.
        EXPECT_EQ(!ref, c.componentGone) << c.name;
        EXPECT_EQ(!object, c.objectGone) << c.name;
        EXPECT_TRUE(host) << c.name;
        if (ref) {
            // A kept SimpleRoutine hosts the next operation.
            std::vector<float> values;
            // The distance is 5 and 50 per second gives 2.5 a frame. The first value, at once, is
            // halfway with x at 1.5; the next step lands on x = 3.
            ref->MoveTowards(
                Engine::Vector3{0, 0, 0}, Engine::Vector3{3, 4, 0},
                [&](Engine::Vector3 v) { values.push_back(v.x); }, nullptr, 50.f);
            ASSERT_EQ(values.size(), 1u) << c.name;  // 5 units at 2.5 per frame
            EXPECT_FLOAT_EQ(values[0], 1.5f);
            app.Step(1);
            EXPECT_EQ(values.size(), 2u);
            EXPECT_FLOAT_EQ(values.back(), 3.f);
            // A kept SimpleRoutine does not remove itself, so its object is destroyed here before
            // the next case.
            Engine::DestroyImmediate(object.Get());
        }
    }
}

TEST_F(RoutinesTest, LateCallCallsWhenReadyAndGoesAtTheEndOfTheFrame) {
    struct Case {
        const char* name;
        bool onHost;
        bool cancel;
    };
    for (const Case& c : std::vector<Case>{
             {"own object", false, false}, {"on host", true, false}, {"cancelled", false, true}}) {
        LateCall* call = LateCall::Create(c.onHost ? &host->Owner() : nullptr);
        EXPECT_EQ(call->IsMineObject(), !c.onHost);
        if (!c.onHost) {
            EXPECT_EQ(call->Owner().Name(), "LateCall");
        }
        Engine::Ref<LateCall> ref(call);
        Engine::Ref<SceneObject> object(&call->Owner());
        bool ready = false;
        int called = 0;
        // Both callbacks refer to locals of this loop pass, and the call ends before the pass
        // does.
        call->Call([&] { return ready; }, [&] { ++called; });
        app.Step(2);
        EXPECT_EQ(called, 0) << c.name;
        if (c.cancel) {
            call->Cancel();
        } else {
            ready = true;
            app.Step(1);
        }
        EXPECT_EQ(called, c.cancel ? 0 : 1) << c.name;
        if (c.cancel) {
            // Cancelling stops the call at once, but the component stays until the frame ends, so
            // the reference still holds before the next step.
            EXPECT_TRUE(ref) << c.name << ": deferred to the end of the frame";
        }
        app.Step(1);
        EXPECT_FALSE(ref) << c.name;
        EXPECT_EQ(static_cast<bool>(object), c.onHost) << c.name;
        EXPECT_TRUE(host);
        ready = false;
    }
}

// The two events differ in their arguments, which allows a wait with the wrong argument types to
// be tried on one of them.
struct Emitter : Engine::Component {
    Engine::Event<int, std::string> changed;
    Engine::Event<> pinged;
};

// A coroutine keeps copies of its parameters, here two pointers. The wait and the counter they
// point to must outlive the routine.
Routine AwaitWait(WaitUntilEvent<>* wait, std::uint64_t* resumedFrame) {
    co_await *wait;
    *resumedFrame = Time::frameCount;
}

TEST_F(RoutinesTest, WaitUntilEventCompletesOnTheFirstRaising) {
    // Ties a text name to a member event, because C++ cannot look up a member by its name at run
    // time.
    NamedEvents::Register("changed", &Emitter::changed);
    NamedEvents::Register("pinged", &Emitter::pinged);
    Emitter* e = SceneObject::Create("emitter")->AddComponent<Emitter>();

    std::vector<int> seen;
    WaitUntilEvent<int, std::string> wait(e, "changed",
                                          [&](int n, std::string) { seen.push_back(n); });
    EXPECT_EQ(wait.eventInfo.name, "changed");
    EXPECT_TRUE(wait.KeepWaiting());
    EXPECT_FALSE(wait.Result.has_value());
    e->changed(5, "five");
    // The first raising completed the wait and unsubscribed it, so this second one changes neither
    // the list nor the result.
    e->changed(6, "six");
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_EQ(wait.Result, std::make_tuple(5, std::string("five")));
    EXPECT_EQ(e->changed.Count(), 0u);

    // As a wait object inside a Routine: tested in the routine phase after the raising.
    WaitUntilEvent<> ping(e, "pinged");
    std::uint64_t resumed = 0;
    host->StartRoutine(AwaitWait(&ping, &resumed));
    Routine viaRoutine = ping.AsRoutine();
    app.Step(2);
    EXPECT_EQ(resumed, 0u);
    // Raised between two frames; the waiting routine resumes in the next step, not inside this
    // call.
    e->pinged();
    app.Step(1);
    EXPECT_EQ(resumed, Frame());

    // Lookup failures subscribe nothing.
    EXPECT_THROW((WaitUntilEvent<int>(e, "changed")), Engine::InvalidOperationError);
    EXPECT_THROW((WaitUntilEvent<>(e, "missing")), Engine::InvalidOperationError);
    EXPECT_THROW((WaitUntilEvent<>(nullptr, "pinged")), Engine::InvalidOperationError);
    EXPECT_EQ(e->changed.Count(), 0u);
    EXPECT_EQ(e->pinged.Count(), 0u);

    {
        WaitUntilEvent<> scoped(e, "pinged");
        EXPECT_EQ(e->pinged.Count(), 1u);
        // The emitter goes while the wait is still subscribed. The wait's destructor then runs at
        // the closing brace, when the event it subscribed to no longer exists.
        Engine::DestroyImmediate(&e->Owner());  // unsubscribing later must not touch it
    }
    NamedEvents::Clear();
}

struct Manager : Singleton<Manager> {
    static inline int inits = 0;
    // Counts accepted instances: a rejected second component does not get this call.
    void OnInit() override { ++inits; }
};

TEST_F(RoutinesTest, ASecondSingletonRemovesItsOwnObject) {
    Manager::inits = 0;
    Manager* first = SceneObject::Create("first")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(first->Owner().SurvivesSceneLoads());
    Engine::Ref<SceneObject> second(SceneObject::Create("second"));
    second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    // Until this step the second object still exists; its removal waits for the frame to run.
    app.Step(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::inits, 1);

    Engine::DestroyImmediate(&first->Owner());
    // The slot empties with the object, so the next component added can take it and is initialised
    // in turn.
    EXPECT_FALSE(Manager::Instance());
    Manager* next = SceneObject::Create("next")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), next);
    EXPECT_EQ(Manager::inits, 2);
}

TEST_F(RoutinesTest, DelayDestroyerRemovesItsObjectWhenTheEffectIsOver) {
    struct Case {
        const char* name;
        std::function<void(DelayDestroyer&)> setUp;
        int framesAlive;  // frames after the one that ran OnStart; -1: never destroyed
    };
    const std::vector<Case> cases = {
        {"custom 0.1 s", [](DelayDestroyer& d) { d.SetDelay(0.1f); }, 2},
        {"custom 0", [](DelayDestroyer& d) { d.SetDelay(0); }, 1},
        {"particle duration 0.2 s",
         [](DelayDestroyer& d) {
             auto* p = d.Owner().AddComponent<Engine::ParticleSystem>();
             p->SetDuration(0.2f);
             d.SetType(DelayDestroyer::Type::Particle);
             d.SetParticleSystem(p);
         },
         4},
        {"animator state 0.3 s at double speed",
         [](DelayDestroyer& d) {
             // A state of 0.3 s played at speed 2 lasts 0.15 s, which is three frames.
             auto* a = d.Owner().AddComponent<Engine::StateAnimator>();
             Engine::StateAnimator::State s;
             s.name = "fade";
             s.length = 0.3f;
             s.speed = 2;
             a->States().push_back(s);
             a->Play("fade");
             d.SetType(DelayDestroyer::Type::Animator);
             d.SetAnimator(a);
         },
         3},
        {"unknown type", [](DelayDestroyer& d) { d.SetType(static_cast<DelayDestroyer::Type>(3)); },
         -1},
    };
    for (const Case& c : cases) {
        // The error count below is for one case, so messages from earlier cases have to go first.
        app.Logs().Clear();
        SceneObject* o = SceneObject::Create("effect");
        c.setUp(*o->AddComponent<DelayDestroyer>());
        Engine::Ref<SceneObject> ref(o);
        app.Step(1);  // OnStart; GetTime is read at this frame's end
        const int limit = c.framesAlive < 0 ? 10 : c.framesAlive;
        // Checks that the object is alive after each frame but the last. With a count of 1 the
        // loop does not run and the single step after it must remove the object.
        for (int i = 1; i < limit; ++i) {
            app.Step(1);
            ASSERT_TRUE(ref) << c.name << " gone after " << i;
        }
        app.Step(1);
        EXPECT_EQ(!ref, c.framesAlive >= 0) << c.name;
        if (c.framesAlive < 0) {
            EXPECT_EQ(app.Logs().Messages(Engine::LogLevel::Error).size(), 1u) << c.name;
            Engine::DestroyImmediate(o);
        }
    }
}

TEST(RoutineHelpers, Extensions) {
    auto plus = [](float acc, float w) { return acc + w; };
    const std::vector<float> weights{0.2f, 0.3f, 0.5f};
    // The running totals are 0.2, 0.5 and 1.0, and the result is the index of the first one that
    // passes the test: 0.5 is above 0.45, so 1.
    EXPECT_EQ(Extensions::AggregateFirst(
                  weights, plus, [](float a) { return a > 0.45f; }, 0.f),
              1);
    EXPECT_EQ(Extensions::AggregateFirst(
                  weights, plus, [](float a) { return a > 0.1f; }, 0.f),
              0);
    EXPECT_EQ(Extensions::AggregateFirst(
                  weights, plus, [](float a) { return a > 0.9f; }, 0.f),
              2);
    // When no total passes, the result is 0, the same as for a match on the first element.
    EXPECT_EQ(Extensions::AggregateFirst(
                  weights, plus, [](float) { return false; }, 0.f),
              0);

    struct Same {
        std::vector<int> a, b;
        bool same;
    };
    // Order is ignored but counts matter: {1, 1, 2} and {1, 2, 2} have equal length and the same
    // distinct values, yet they differ.
    for (const Same& s : std::vector<Same>{{{1, 1, 2}, {1, 2, 1}, true},
                                           {{1, 2}, {1, 2, 2}, false},
                                           {{1, 2, 2}, {1, 2}, false},
                                           {{1, 1, 2}, {1, 2, 2}, false},
                                           {{}, {}, true}})
        EXPECT_EQ(Extensions::HasSameElementsSameNumber(s.a, s.b), s.same);
    EXPECT_TRUE(Extensions::Contains(std::vector<int>{1, 2, 3}, std::vector<int>{3, 1}));
    EXPECT_TRUE(Extensions::Contains(std::vector<int>{1}, std::vector<int>{}));
    EXPECT_FALSE(Extensions::Contains(std::vector<int>{1, 2}, std::vector<int>{2, 4}));

    EXPECT_THROW(Extensions::GetRandom(std::vector<int>{}), Engine::OutOfRangeError);
    std::vector<int> drawn(3, 0);
    // With an even draw, 300 tries miss one of three values with a chance far too small to matter.
    for (int i = 0; i < 300; ++i)
        ++drawn[static_cast<std::size_t>(Extensions::GetRandom(std::vector<int>{0, 1, 2}))];
    for (int n : drawn) EXPECT_GT(n, 0);

    std::vector<std::string> seen;
    Extensions::ForEach(
        std::vector<std::string>{"a", "b"},
        [&](std::size_t i, const std::string& s) { seen.push_back(std::to_string(i) + s); });
    Extensions::ForEach(std::vector<std::string>{"c"},
                        [&](const std::string& s) { seen.push_back(s); });
    // An empty function is accepted and calls nothing.
    Extensions::ForEach(std::vector<int>{1}, std::function<void(int)>());
    EXPECT_EQ(seen, (std::vector<std::string>{"0a", "1b", "c"}));
    EXPECT_EQ(Extensions::WithAlpha(Engine::Color(1, 0.5f, 0, 1), 0.25f),
              Engine::Color(1, 0.5f, 0, 0.25f));
}

TEST(RoutineHelpers, VectorExtensions) {
    // Halves go to the even neighbour: 2.5 becomes 2 and -1.5 becomes -2. Rounding halves away
    // from zero would give 3 for the first.
    EXPECT_EQ(VectorExtensions::RoundToInt(Engine::Vector2{2.5f, -1.5f}),
              (Engine::Vector2Int{2, -2}));
    EXPECT_EQ(VectorExtensions::RoundToInt(Engine::Vector3{0.5f, 1.5f, -0.5f}),
              (Engine::Vector3Int{0, 2, 0}));
    EXPECT_EQ(VectorExtensions::RoundToInt(Engine::Vector3{2.51f, -2.49f, 3.f}),
              (Engine::Vector3Int{3, -2, 3}));
    // The second component of the flat vector becomes z, and y is 0 unless given.
    EXPECT_EQ(VectorExtensions::ToXZtoXYZ({1, 2}), (Engine::Vector3{1, 0, 2}));
    EXPECT_EQ(VectorExtensions::ToXZtoXYZ({1, 2}, 7.f), (Engine::Vector3{1, 7, 2}));
    EXPECT_EQ(VectorExtensions::ToXZ({1, 2, 3}), (Engine::Vector2{1, 3}));
    EXPECT_EQ(VectorExtensions::WithXZ({1, 2, 3}, 7, 9), (Engine::Vector3{7, 2, 9}));
    EXPECT_EQ(VectorExtensions::WithY(Engine::Vector2{1, 2}, 5), (Engine::Vector2{1, 5}));
}

}  // namespace
