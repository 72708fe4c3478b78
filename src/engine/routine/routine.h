// Routine: the engine's resumable multi-frame sequence, a C++20 coroutine. Lazy (nothing runs until
// a scheduler starts it or a parent awaits it), move-only, run once.
#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/routine/waits.h"

namespace Engine {

namespace RoutineTransfer {
// Symmetric transfer only keeps the stack flat when the compiler turns the hand-over into a tail
// call; g++ stops doing that under the address sanitizer. There the hand-over goes through the
// scheduler's resume loop instead: same order of execution, one extra return per transfer.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kTrampoline = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kTrampoline = true;
#else
inline constexpr bool kTrampoline = false;
#endif
#else
inline constexpr bool kTrampoline = false;
#endif

// The coroutine to run next, when the trampoline is in use (drained by RunFrom).
inline thread_local std::coroutine_handle<> next;

// Continues at `h`: directly, or by handing it to the resume loop.
inline std::coroutine_handle<> To(std::coroutine_handle<> h) noexcept {
    if constexpr (kTrampoline) {
        next = h;
        return std::noop_coroutine();
    } else {
        return h;
    }
}

// Resumes `h` and whatever it hands over to, until control comes back to the caller.
inline void RunFrom(std::coroutine_handle<> h) {
    h.resume();
    if constexpr (kTrampoline) {
        while (next) std::exchange(next, {}).resume();
    }
}
}  // namespace RoutineTransfer

// The Routine object owns its coroutine frame: destroying it destroys the frame, and with it every
// child frame the Routine is awaiting (a child lives in its parent's frame), so stopping a root
// tears the whole chain down without resuming anything.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back to the awaiting parent when there is one (symmetric transfer, no stack
    // growth), else back to whoever resumed the root: the scheduler.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept {
            auto parent = h.promise().continuation;
            return parent ? RoutineTransfer::To(parent) : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
        bool started = false;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Wait objects become awaitable inside a Routine; everything else awaits as it is.
        template <class A>
        decltype(auto) await_transform(A&& a) noexcept {
            using Bare = std::remove_cvref_t<A>;
            if constexpr (WaitObject<Bare> && !IsAwaiter<Bare>)
                return WaitObjectAwaiter<std::remove_reference_t<A>>{&a};
            else
                return std::forward<A>(a);
        }

    private:
        template <class T>
        static constexpr bool IsAwaiter = requires(T& t) { t.await_ready(); };
    };

    // Awaiting a Routine runs it at once (symmetric transfer into its first step) and resumes the
    // parent when it finishes, rethrowing what it threw.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) const noexcept {
            child.promise().continuation = parent;
            return RoutineTransfer::To(child);
        }
        void await_resume() const {
            if (child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };

    // An empty Routine (moved-from or default): starting or awaiting it throws.
    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Whether this object holds a coroutine frame.
    bool Valid() const noexcept { return static_cast<bool>(handle_); }
    // Whether it has been started or awaited.
    bool Started() const noexcept { return handle_ && handle_.promise().started; }
    // Whether it ran to its end (normally or by an exception).
    bool Done() const noexcept { return handle_ && handle_.done(); }
    // Takes what the Routine threw when it ended by an exception (null otherwise).
    std::exception_ptr TakeException() noexcept {
        return handle_ ? std::exchange(handle_.promise().exception, nullptr) : nullptr;
    }
    // A Routine holds its own position and cannot go back: always throws NotSupportedError.
    [[noreturn]] void Reset();

    // Marks the Routine started; throws InvalidOperationError when it is empty or already ran.
    // The scheduler and co_await call it; the frame is handed out, ownership stays here.
    Handle Begin(const char* how);

    Awaiter operator co_await() & { return Awaiter{Begin("awaited")}; }
    Awaiter operator co_await() && { return Awaiter{Begin("awaited")}; }

private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    void Destroy() noexcept {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

}  // namespace Engine
