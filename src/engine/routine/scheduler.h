// RoutineScheduler: runs root Routines for their hosts and resumes them at the two Routine points
// of the frame (after the updates, and after rendering). The World owns one.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/routine.h"

namespace Engine {

// Who started a Routine (Component::HostKey()); StopHost ends all of one host's Routines.
using RoutineHostKey = std::uint64_t;

// Names one started root Routine. Ids are never reused, so a handle of a finished or stopped
// Routine stays harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    // Destroys every remaining Routine (no callback runs).
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` for `host` and runs its first step inside this call. The handle is valid
    // even when the Routine finished in that step (IsRunning is then false). Throws
    // InvalidOperationError for an empty or already started Routine.
    RoutineHandle Start(Routine routine, RoutineHostKey host);
    // Ends a Routine and its whole chain of awaited children without resuming anything and
    // without calling onError. A Routine that is running right now (it stopped itself, or one it
    // started did) is destroyed as soon as it suspends.
    void Stop(RoutineHandle handle);
    // Stop for every Routine of `host`.
    void StopHost(RoutineHostKey host);
    // Stop for every Routine.
    void StopAll();

    // Started, not finished and not stopped.
    bool IsRunning(RoutineHandle handle) const;
    // Running Routines, in all and for one host.
    std::size_t Count() const;
    std::size_t CountForHost(RoutineHostKey host) const;

    // The clocks of the frame; the World calls it after advancing time.
    void SetTime(double scaledTime, double unscaledTime);
    double ScaledTime() const { return scaledTime_; }
    double UnscaledTime() const { return unscaledTime_; }

    // The frame's routine phase: resumes, in the order they were started, the Routines waiting
    // for the next frame, for seconds that have passed, for a condition that holds or for a wait
    // object that stopped waiting — among those that were suspended when the phase began.
    void ResumeFramePhase();
    // The end of the frame: resumes the Routines that were waiting for EndOfFrame when it began.
    void ResumeEndOfFramePhase();
    // Real seconds for which no Routine needs a frame, at `timeScale` for scaled waits: 0 when
    // one waits for the next frame, a condition, a wait object or the end of the frame; infinity
    // when none waits at all (or only for scaled time that stands still).
    double IdleSeconds(double timeScale) const;
    // How many Routine steps have run so far (starts and resumes).
    std::uint64_t StepsRun() const { return stepsRun_; }

    // Called when a root Routine throws (or its condition or wait object does); the Routine ends.
    // Without a hook the error is logged.
    std::function<void(RoutineHostKey, const std::exception&)> onError;

    // The scheduler running a Routine right now (innermost), or null.
    static RoutineScheduler* Current();
    // The root Routine running right now on Current(), or an empty handle.
    static RoutineHandle CurrentRoutine();
    // The host of that Routine (0 when none is running).
    static RoutineHostKey CurrentHost();

  private:
    enum class Wait { None, NextFrame, Seconds, Realtime, Condition, Object, EndOfFrame };
    struct Entry {
        std::uint64_t id = 0;
        RoutineHostKey host = 0;
        Routine root;
        std::coroutine_handle<> resumeAt;
        Wait wait = Wait::None;
        double until = 0;
        const std::function<bool()>* condition = nullptr;
        void* object = nullptr;
        bool (*keepWaiting)(void*) = nullptr;
        int running = 0;
        bool stopped = false;
    };
    friend void RoutineWaits::NextFrame(std::coroutine_handle<>);
    friend void RoutineWaits::Seconds(std::coroutine_handle<>, double, bool);
    friend void RoutineWaits::EndOfFrame(std::coroutine_handle<>);
    friend void RoutineWaits::Condition(std::coroutine_handle<>, const std::function<bool()>*);
    friend void RoutineWaits::Polled(std::coroutine_handle<>, void*, bool (*)(void*));
    static Entry& Suspending(std::coroutine_handle<> h, Wait wait);

    void Resume(Entry& e);
    // Whether a frame-phase waiter may go on now; runs user code (conditions, wait objects).
    bool Ready(Entry& e);
    void Remove(std::uint64_t id);
    void ReportError(RoutineHostKey host, std::exception_ptr error);
    // The ids of the Routines waiting for this phase, in `ids` (cleared first).
    void Waiting(bool endOfFrame, std::vector<std::uint64_t>& ids) const;

    std::map<std::uint64_t, std::unique_ptr<Entry>> entries_;  // by id: the order of starting
    std::unordered_map<RoutineHostKey, std::vector<std::uint64_t>> byHost_;
    std::uint64_t nextId_ = 0;
    std::uint64_t stepsRun_ = 0;
    double scaledTime_ = 0;
    double unscaledTime_ = 0;
    Entry* current_ = nullptr;
    // The phases' snapshot of waiting ids, kept between frames so that a frame allocates none.
    std::vector<std::uint64_t> waitingBuffer_;
};

}  // namespace Engine
