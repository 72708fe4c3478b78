// The Routine type and its scheduler, driven by hand (no world): each test plays the two Routine
// points of a frame itself.
#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/routine/scheduler.h"

using Engine::EndOfFrame;
using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::RoutineScheduler;
using Engine::WaitSeconds;

namespace {

// Counts live instances, so a test can see that every value a Routine made was destroyed.
struct Counted {
    // Declaring the copy constructor also suppresses the implicit move constructor, so a move is
    // counted as a copy and the total stays balanced by the destructor.
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

// Routines under test keep pointers to `log`, and `log` is declared after `sched`, so it is
// destroyed first. TearDown therefore empties the scheduler while the vectors the Routines write
// to still exist.
class RoutineTest : public ::testing::Test {
  protected:
    // `alive` is static and outlives the fixture. Without the reset, a leak in one test would
    // shift the counts of the tests after it.
    void SetUp() override {
        Counted::alive = 0;
        sched.onError = [this](Engine::RoutineHostKey host, const std::exception& e) {
            errors.push_back(std::to_string(host) + ": " + e.what());
        };
    }
    // Routines that a test left suspended still hold their locals, so they must be stopped before
    // the count can be expected to be zero.
    void TearDown() override {
        sched.StopAll();
        EXPECT_EQ(Counted::alive, 0) << "a Routine's value leaked";
    }

    // One frame as the world runs it: time, routine phase, end of frame.
    void Frame(double dt = 0.1) {
        // Both clocks advance by the same `dt` here. A test that needs them to differ has to drive
        // a scheduler itself, as the WaitSeconds table does.
        scaled += dt;
        unscaled += dt;
        // The time is set before either phase runs, so that a timed wait is judged against this
        // frame's time and not the last one's.
        sched.SetTime(scaled, unscaled);
        sched.ResumeFramePhase();
        // The two marks show which phase a step ran in: text before "|" came from the routine
        // phase, and text between "|" and "#" from the end of the frame.
        log.push_back("|");
        sched.ResumeEndOfFramePhase();
        log.push_back("#");
    }
    std::string Log() const {
        std::string s;
        for (const auto& l : log) s += l;
        return s;
    }

    RoutineScheduler sched;
    std::vector<std::string> log;
    std::vector<std::string> errors;
    double scaled = 0, unscaled = 0;
};

// Has no suspension point, so it finishes in its first step. The `co_return` is what makes the
// function a coroutine at all. `what` is taken by value and thus lives in the coroutine's own
// frame.
Routine Say(std::vector<std::string>* log, std::string what) {
    log->push_back(what);
    co_return;
}

// Logs one numbered step per frame and then "!" one frame after the last. With name "s" and 2
// frames: "s0" inside Start, "s1" in the first frame, "s!" in the second. `held` stays alive
// across the suspensions, so a frame that is never destroyed shows up in `Counted::alive`.
Routine Steps(std::vector<std::string>* log, std::string name, int frames) {
    Counted held;
    for (int i = 0; i < frames; ++i) {
        log->push_back(name + std::to_string(i));
        co_await NextFrame();
    }
    log->push_back(name + "!");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndAFinishedRoutineHasAHandle) {
    RoutineHandle h = sched.Start(Say(&log, "a"), 1);
    EXPECT_EQ(Log(), "a");
    EXPECT_TRUE(h);
    EXPECT_FALSE(sched.IsRunning(h));
    EXPECT_EQ(sched.Count(), 0u);

    RoutineHandle s = sched.Start(Steps(&log, "s", 2), 1);
    EXPECT_TRUE(sched.IsRunning(s));
    // The first Routine has already ended, yet its handle must not equal that of a later one, or
    // an old handle could stop a stranger.
    EXPECT_NE(s, h);
    Frame();
    Frame();
    EXPECT_EQ(Log(), "as0s1|#s!|#");
    EXPECT_FALSE(sched.IsRunning(s));
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("p<");
    co_await Say(log, "c");  // finishes at its first step: no frame is lost
    log->push_back(">p");
    // This child does suspend, and the parent stays suspended with it until the child has finished
    // one frame later.
    co_await Steps(log, "k", 1);
    log->push_back("p.");
}

// Everything up to "k0" happens inside Start, because the first child never suspends. In the next
// frame the inner child logs "k!" and the parent's "p." follows before the "|", so returning from
// a child costs no extra frame.
TEST_F(RoutineTest, NestedChildRunsAtOnceAndHandsBackAtOnce) {
    sched.Start(Parent(&log), 1);
    EXPECT_EQ(Log(), "p<c>pk0");
    Frame();
    EXPECT_EQ(Log(), "p<c>pk0k!p.|#");
}

// Reads the frame number through a pointer at the moment it is resumed, so the result is the frame
// in which the wait ended and not the one in which it began.
Routine MarkAfter(Engine::RoutineScheduler* s, int* resumedFrame, int* frame, float seconds,
                  bool realtime) {
    (void)s;
    if (realtime)
        co_await Engine::WaitForSecondsRealtime(seconds);
    else
        co_await WaitSeconds(seconds);
    *resumedFrame = *frame;
}

TEST_F(RoutineTest, WaitSecondsResumesInTheFirstFrameWhoseTimeHasPassed) {
    struct Case {
        const char* name;
        float seconds;
        std::vector<double> scaledDeltas;  // per frame
        int resumedFrame;                  // 1-based; 0 = not within the table
        bool realtime = false;
    };
    const std::vector<Case> cases = {
        {"zero waits one frame", 0.0f, {0.1, 0.1}, 1},
        {"negative waits one frame", -3.0f, {0.1}, 1},
        {"NaN waits one frame", std::nanf(""), {0.1}, 1},
        {"half second at 0.1", 0.5f, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 5},
        {"sixtieths add up", 0.5f, std::vector<double>(40, static_cast<float>(1.0 / 60)), 30},
        {"paused clock holds it", 0.2f, {0.1, 0, 0, 0, 0.1, 0.1}, 5},
        {"long frame", 0.3f, {1.0}, 1},
        {"realtime ignores the pause", 0.2f, {0.1, 0, 0.1}, 2, true},
    };
    for (const Case& c : cases) {
        RoutineScheduler s;
        double t = 0, u = 0;
        int frame = 0, resumed = 0;
        // Puts both clocks at zero before Start, since the wait begins inside Start, in the
        // Routine's first step.
        s.SetTime(0, 0);
        s.Start(MarkAfter(&s, &resumed, &frame, c.seconds, c.realtime), 1);
        for (double dt : c.scaledDeltas) {
            ++frame;
            t += dt;
            // The unscaled clock gains 0.1 even when the row's delta is 0. In the realtime row it
            // reaches 0.2 in frame 2, while the scaled clock is still at 0.1.
            u += 0.1;
            s.SetTime(t, u);
            s.ResumeEndOfFramePhase();  // must not resume a timed wait
            if (resumed) break;
            s.ResumeFramePhase();
            if (resumed) break;
        }
        EXPECT_EQ(resumed, c.resumedFrame) << c.name;
    }
}

Routine EndOfFrameTwice(std::vector<std::string>* log) {
    co_await EndOfFrame();
    log->push_back("e1");
    co_await EndOfFrame();  // asked for during the end phase: the next frame's end
    log->push_back("e2");
    co_await NextFrame();
    log->push_back("n");
}

Routine StartsOneThatWaitsForEndOfFrame(RoutineScheduler* s, std::vector<std::string>* log) {
    co_await NextFrame();
    log->push_back("u");
    s->Start(EndOfFrameTwice(log), 2);  // started in the routine phase: this frame's end
}

// Frame 1 starts the second Routine during the routine phase, and its wait is served by that same
// frame's end: "u|e1#". The wait made during that end phase holds until frame 2's end, "|e2#", and
// the NextFrame wait made there is served by frame 3's routine phase, "n|#".
TEST_F(RoutineTest, EndOfFrameResumesAfterTheFramePhase) {
    sched.Start(StartsOneThatWaitsForEndOfFrame(&sched, &log), 1);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Log(), "u|e1#|e2#n|#");
}

Routine Chain(std::vector<std::string>* log, RoutineScheduler* s, int depth) {
    // Suspends during the phase by starting a new root: that one must wait for the next phase.
    log->push_back("c" + std::to_string(depth));
    co_await NextFrame();
    if (depth > 0) s->Start(Chain(log, s, depth - 1), 1);
}

// Start logs "a0c1b0". In frame 1 the chain starts its successor, which logs "c0" at once, between
// "a1" and "b!", and then suspends. It is resumed in frame 2, where depth 0 ends it without
// output. If a phase also took up suspensions made while it ran, a Routine that waits in a loop
// would never let the phase end.
TEST_F(RoutineTest, FramePhaseResumesInStartOrderAndLeavesLateSuspensionsForTheNextFrame) {
    sched.Start(Steps(&log, "a", 2), 1);
    sched.Start(Chain(&log, &sched, 1), 1);
    sched.Start(Steps(&log, "b", 1), 1);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Log(), "a0c1b0a1c0b!|#a!|#|#");
}

struct Countdown {
    int left;
    int asked = 0;
    bool KeepWaiting() {
        ++asked;
        // Decrements before comparing, so `left` = 3 answers true, true, false and the wait ends
        // on the third question. A start value of 1 or less ends it on the first.
        return --left > 0;
    }
};

// Awaits the caller's own object through the pointer, so the test can read `asked` afterwards;
// that object must outlive the wait.
Routine WaitOn(std::vector<std::string>* log, Countdown* w, std::function<bool()> cond) {
    co_await *w;
    log->push_back("w");
    co_await Engine::WaitUntil(cond);
    log->push_back("u");
}

// Beginning a wait asks nothing, hence `asked` is 0 after Start. The third frame's question ends
// the first wait and "w" is logged in that phase; the condition is then first tested in frame 4,
// which is why `tests` is still 0 after frame 3.
TEST_F(RoutineTest, WaitObjectsAndConditionsAreTestedOncePerFrame) {
    Countdown w{3};
    int tests = 0;
    auto cond = [&tests] {
        ++tests;
        return true;  // already true: still waits for the next frame's test
    };
    sched.Start(WaitOn(&log, &w, cond), 1);
    EXPECT_EQ(w.asked, 0);
    Frame();
    Frame();
    EXPECT_EQ(Log(), "|#|#");
    Frame();
    EXPECT_EQ(w.asked, 3);
    EXPECT_EQ(tests, 0);
    Frame();
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(Log(), "|#|#w|#u|#");
}

Routine Leaf(std::vector<std::string>* log) {
    Counted held;
    co_await NextFrame();
    log->push_back("leaf resumed");
}

Routine Middle(std::vector<std::string>* log) {
    Counted held;
    co_await Leaf(log);
    log->push_back("middle resumed");
}

// The outermost of three nested Routines. Its frame holds 6 counted values (`held` and five in the
// vector), and Middle and Leaf add one each, so a suspended chain accounts for 8.
Routine Top(std::vector<std::string>* log) {
    Counted held;
    std::vector<Counted> many(5);
    co_await Middle(log);
    log->push_back("top resumed");
}

// Each way of stopping must destroy the chain from Leaf to Top without resuming any of it. The
// chain has host 7; a second Routine with host 8 shows whether a stop reaches too far.
TEST_F(RoutineTest, StopDestroysTheWholeChainAndRunsNothing) {
    struct Case {
        const char* name;
        std::function<void(RoutineScheduler&, RoutineHandle)> stop;
    };
    // The last row has an empty `stop`. The block that calls it is skipped, and the scheduler's
    // destructor at the end of the inner scope does the work.
    const std::vector<Case> cases = {
        {"Stop", [](RoutineScheduler& s, RoutineHandle h) { s.Stop(h); }},
        {"StopHost", [](RoutineScheduler& s, RoutineHandle) { s.StopHost(7); }},
        {"StopAll", [](RoutineScheduler& s, RoutineHandle) { s.StopAll(); }},
        {"scheduler destroyed", nullptr},
    };
    for (const Case& c : cases) {
        // Declared outside the scheduler's scope because the Routines and the error hook write to
        // it, and it is read after the scheduler is gone.
        std::vector<std::string> out;
        {
            RoutineScheduler s;
            s.onError = [&](auto, const std::exception&) { out.push_back("error"); };
            RoutineHandle h = s.Start(Top(&out), 7);
            RoutineHandle other = s.Start(Steps(&out, "o", 1), 8);
            // 8 values in the chain plus one in the Routine on host 8.
            EXPECT_EQ(Counted::alive, 9) << c.name;
            if (c.stop) {
                c.stop(s, h);
                EXPECT_FALSE(s.IsRunning(h)) << c.name;
                // After Stop or StopHost the Routine on host 8 still holds its value; StopAll
                // leaves none.
                EXPECT_EQ(Counted::alive, c.stop && std::string(c.name) != "StopAll" ? 1 : 0)
                    << c.name;
                // Runs both phases after the stop, to show that no stale entry of the chain is
                // resumed. The other Routine may log "o!" here.
                s.ResumeFramePhase();
                s.ResumeEndOfFramePhase();
            }
            (void)other;
        }
        EXPECT_EQ(Counted::alive, 0) << c.name;
        for (const auto& line : out)
            EXPECT_TRUE(line == "o0" || line == "o!") << c.name << ": " << line;
    }
}

TEST_F(RoutineTest, StopHostCountsAndStopsOnlyThatHost) {
    sched.Start(Steps(&log, "a", 5), 1);
    sched.Start(Steps(&log, "b", 5), 2);
    sched.Start(Steps(&log, "c", 5), 1);
    EXPECT_EQ(sched.CountForHost(1), 2u);
    EXPECT_EQ(sched.CountForHost(2), 1u);
    sched.StopHost(1);
    EXPECT_EQ(sched.CountForHost(1), 0u);
    EXPECT_EQ(sched.Count(), 1u);
    log.clear();
    Frame();
    EXPECT_EQ(Log(), "b1|#");
}

// Say gets a null log, which works because calling a Routine function does not run its body. The
// assignment discards that child unrun and leaves an empty Routine to be awaited.
Routine AwaitTwice() {
    Routine child = Say(nullptr, "");
    child = Routine();  // moved-from style: empty
    co_await child;
}

Routine AwaitSameTwice(std::vector<std::string>* log) {
    Routine child = Say(log, "c");
    co_await child;
    co_await child;
    log->push_back("not reached");
}

Routine StartAFinishedOne(RoutineScheduler* s, std::vector<std::string>* log) {
    Routine child = Say(log, "c");
    co_await child;
    s->Start(std::move(child), 5);
}

// The three Routines fail in their first step, so the errors arrive in the order of the Start
// calls, each prefixed with its host key. "cc" is one "c" from each finished child: the second
// await and the late Start ran nothing.
TEST_F(RoutineTest, ARoutineRunsOnce) {
    sched.Start(AwaitSameTwice(&log), 3);
    sched.Start(StartAFinishedOne(&sched, &log), 4);
    sched.Start(AwaitTwice(), 6);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              "3: A Routine runs once: this one was already run to its end and cannot be awaited "
              "again");
    EXPECT_EQ(errors[1],
              "4: A Routine runs once: this one was already run to its end and cannot be started "
              "again");
    EXPECT_EQ(errors[2], "6: An empty Routine cannot be awaited (it was moved from or never made)");
    EXPECT_EQ(Log(), "cc");

    Routine r = Steps(&log, "x", 1);
    sched.Start(std::move(r), 1);
    // The first move left `r` empty. This call is made from the test and not from inside a
    // Routine, so the exception comes straight to the caller and not to `onError`.
    EXPECT_THROW(sched.Start(std::move(r), 1), Engine::InvalidOperationError);
    EXPECT_THROW(Routine().Reset(), Engine::NotSupportedError);
    sched.StopAll();
}

Routine Throws(std::vector<std::string>* log, bool atOnce) {
    Counted held;
    if (!atOnce) co_await NextFrame();
    log->push_back("throwing");
    throw std::runtime_error("boom");
}

Routine Catches(std::vector<std::string>* log, bool atOnce) {
    try {
        co_await Throws(log, atOnce);
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    // The wait stands after the handler because C++ does not allow `co_await` inside a catch
    // block. It also shows that the parent can suspend normally after catching.
    co_await NextFrame();
    log->push_back("goes on");
}

// With `atOnce` the throw and the catch both happen inside Start, so "goes on" falls in frame 1;
// otherwise they happen in frame 1 and "goes on" falls in frame 2. Without a parent that catches,
// the exception goes to the hook, and Start still returns a handle even when the throw happened
// inside it.
TEST_F(RoutineTest, ExceptionsReachTheAwaitingParentOrTheErrorHook) {
    for (bool atOnce : {true, false}) {
        log.clear();
        errors.clear();
        sched.Start(Catches(&log, atOnce), 1);
        Frame();
        Frame();
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(Log(),
                  atOnce ? "throwingcaught boomgoes on|#|#" : "throwingcaught boom|#goes on|#");

        log.clear();
        RoutineHandle h = sched.Start(Throws(&log, atOnce), 42);
        Frame();
        EXPECT_FALSE(sched.IsRunning(h));
        EXPECT_EQ(errors, std::vector<std::string>{"42: boom"});
    }

    // A condition that throws ends its Routine the same way.
    errors.clear();
    auto bad = []() -> bool { throw std::logic_error("bad condition"); };
    // The condition is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures would live in the lambda object, a temporary that is gone
    // by the time the Routine is resumed.
    sched.Start([](std::function<bool()> c) -> Routine { co_await Engine::WaitUntil(c); }(bad), 9);
    Frame();
    EXPECT_EQ(errors, std::vector<std::string>{"9: bad condition"});
    EXPECT_EQ(sched.Count(), 0u);
}

Routine Instant(long* n) {
    ++*n;
    co_return;
}

Routine ManyInstant(long* n, long count) {
    for (long i = 0; i < count; ++i) co_await Instant(n);
}

// Nests one Routine per level and counts itself before descending, so a depth of 100,000 gives
// 100,001 counts (levels 100,000 down to 0).
Routine Deep(long* n, long depth) {
    ++*n;
    if (depth > 0) co_await Deep(n, depth - 1);
}

// Covers both ways the native stack could grow: many children finishing one after another, and
// many nested in each other. If entering or leaving a child kept a native call open, the test
// would crash and not merely report a wrong count.
TEST_F(RoutineTest, AMillionSynchronousCompletionsDoNotGrowTheStack) {
    long n = 0;
    sched.Start(ManyInstant(&n, 1'000'000), 1);
    EXPECT_EQ(n, 1'000'000);
    n = 0;
    sched.Start(Deep(&n, 100'000), 1);  // a chain 100,000 frames deep, entered and left at once
    EXPECT_EQ(n, 100'001);
    EXPECT_EQ(sched.Count(), 0u);
}

// Takes `other` by pointer because that Routine is started after this one. The handle is read
// after the first suspension, when the test has filled it in.
Routine StopsItself(RoutineScheduler* s, std::vector<std::string>* log, bool alsoOther,
                    RoutineHandle* other) {
    Counted held;
    co_await NextFrame();
    if (alsoOther) s->Stop(*other);
    // Stopping the running Routine cannot destroy its frame on the spot, as the lines below still
    // use it. IsRunning reports false at once, and the frame goes at the next real suspension.
    s->Stop(RoutineScheduler::CurrentRoutine());
    log->push_back(s->IsRunning(RoutineScheduler::CurrentRoutine()) ? "running" : "stopped");
    co_await Say(log, "sync child still runs");  // the Routine runs on until it suspends
    co_await NextFrame();
    log->push_back("never");
}

// The stopper was started first and so is resumed first; the other Routine is stopped before its
// turn in the same phase, and "o1" never appears. Both counted values are gone by the end of that
// frame.
TEST_F(RoutineTest, ARoutineCanStopItselfAndOthersFromInside) {
    RoutineHandle other;
    sched.Start(StopsItself(&sched, &log, true, &other), 1);
    other = sched.Start(Steps(&log, "o", 3), 1);
    log.clear();
    Frame();
    EXPECT_EQ(Log(), "stoppedsync child still runs|#");
    EXPECT_EQ(sched.Count(), 0u);
    EXPECT_EQ(Counted::alive, 0);
    Frame();
    EXPECT_EQ(Log(), "stoppedsync child still runs|#|#");
}

Routine StopsItsStarter(RoutineScheduler* s, RoutineHandle* starter,
                        std::vector<std::string>* log) {
    s->Stop(*starter);
    log->push_back("stopped starter");
    co_return;
}

// The first suspension lets the test store the handle that Start returns in `*self` before it is
// used. The stopper then runs its first step inside the nested Start, so this Routine is stopped
// in the middle of its own step.
Routine StartsAStopper(RoutineScheduler* s, RoutineHandle* self, std::vector<std::string>* log) {
    Counted held;
    co_await NextFrame();
    s->Start(StopsItsStarter(s, self, log), 2);
    log->push_back("starter goes on to its suspension");
    co_await NextFrame();
    log->push_back("never");
}

TEST_F(RoutineTest, ARoutineStoppedByOneItStartedEndsAtItsSuspension) {
    RoutineHandle self;
    self = sched.Start(StartsAStopper(&sched, &self, &log), 1);
    Frame();
    Frame();
    EXPECT_EQ(Log(), "stopped starterstarter goes on to its suspension|#|#");
    EXPECT_EQ(sched.Count(), 0u);
}

}  // namespace
