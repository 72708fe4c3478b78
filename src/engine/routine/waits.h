// The things a Routine can wait on besides another Routine: next frame, scaled or real seconds,
// end of frame, a condition, and wait objects (any type with `bool KeepWaiting()`).
#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <type_traits>

namespace Engine {

// A type whose `KeepWaiting()` is asked once per frame; `co_await` on it resumes once it is false.
template <class T>
concept WaitObject = requires(T& t) {
    { t.KeepWaiting() } -> std::convertible_to<bool>;
};

namespace RoutineWaits {
// Registers the suspension of the running Routine with the running scheduler; each throws
// InvalidOperationError when no scheduler is running a Routine.
void NextFrame(std::coroutine_handle<> h);
void Seconds(std::coroutine_handle<> h, double seconds, bool realtime);
void EndOfFrame(std::coroutine_handle<> h);
void Condition(std::coroutine_handle<> h, const std::function<bool()>* condition);
void Polled(std::coroutine_handle<> h, void* object, bool (*keepWaiting)(void*));
}  // namespace RoutineWaits

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { RoutineWaits::NextFrame(h); }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which `seconds` of scaled time have passed since the
// suspension; zero or less (or NaN) waits for the next frame.
struct WaitSeconds {
    explicit WaitSeconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        RoutineWaits::Seconds(h, seconds, false);
    }
    void await_resume() const noexcept {}
    float seconds;
};

// As WaitSeconds, on the unscaled clock: it keeps running while the game is paused.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { RoutineWaits::Seconds(h, seconds, true); }
    void await_resume() const noexcept {}
    float seconds;
};

// Resumes after rendering: in this frame's end phase when suspended before it, else the next one.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { RoutineWaits::EndOfFrame(h); }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which `condition` returns true. The condition is only
// tested in routine phases, so even one that already holds waits for the next frame's test; a
// caller that wants the immediate test writes `if (!cond()) co_await WaitUntil(cond);`.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { RoutineWaits::Condition(h, &condition); }
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

// What `co_await waitObject` becomes inside a Routine. The object must outlive the wait (a
// temporary in the co_await expression does).
template <WaitObject W>
struct WaitObjectAwaiter {
    W* object;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        RoutineWaits::Polled(h, const_cast<std::remove_const_t<W>*>(object), &Test);
    }
    void await_resume() const noexcept {}
    static bool Test(void* o) { return static_cast<bool>(static_cast<W*>(o)->KeepWaiting()); }
};

}  // namespace Engine
