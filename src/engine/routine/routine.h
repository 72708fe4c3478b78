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
// The hand-over between a parent and its child (into the child's first step, and back when it
// ends) is symmetric in effect: nothing else runs in between. It goes through the resume loop
// below rather than through a tail-called resume because g++ only sometimes emits that tail call
// (not at -O0 in some shapes, never under the address sanitizer), and a million children that
// finish at once would then overflow the stack.
inline thread_local std::coroutine_handle<> next;

// Continues at `h` by handing it to the running resume loop.
inline std::coroutine_handle<> To(std::coroutine_handle<> h) noexcept {
    next = h;
    return std::noop_coroutine();
}

// Resumes `h` and whatever it hands over to, until control comes back to the caller.
inline void RunFrom(std::coroutine_handle<> h) {
    h.resume();
    while (next) std::exchange(next, {}).resume();
}
}  // namespace RoutineTransfer

// Hazard (g++ 12): inside a coroutine, a capturing lambda written as a temporary inside a co_await
// expression -- `co_await Move(..., [ref](float v) {...})` or `co_await WaitUntil([this] {...})` --
// has its captures destroyed twice, so a captured shared_ptr or std::string is freed twice. Name
// the lambda (or the std::function, or the Routine) in a statement of its own first:
//     std::function<bool()> ready = [state] { return state->done; };
//     co_await WaitUntil(std::move(ready));
// Lambdas that capture only trivially destructible values (Ref, numbers, pointers) are unharmed,
// but the test suite's check (scripts/check_co_await_lambdas) refuses every capturing lambda
// written inside a co_await expression, so name those too.
//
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
        static constexpr bool IsAwaiter = requires(T& t) {
            t.await_ready();
        };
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
