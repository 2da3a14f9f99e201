#pragma once
// Timed routines as C++20 coroutines. A routine runs on the main thread; the frame loop resumes
// it when what it waits for has come: game seconds, unscaled seconds, the next frame, the end of
// the frame, a predicate, or another routine.
//
//   eng::Routine Blink(Coin* self) {
//       co_await eng::WaitForSeconds(5.0f);
//       self->Vanish();
//   }
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/platform/std_compat.h"

namespace eng {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;                 // for the two kinds of seconds
    int64_t frame = 0;                // frame in which the wait began
    std::function<bool()> predicate;  // for Until: resume when it returns true
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        coro::coroutine_handle<promise_type> child;  // a routine this one awaits
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives the coroutine away (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the awaiting routine goes on when the child ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
        parent.promise().child = Release();
        parent.promise().wait.kind = WaitKind::Child;
    }
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

/// Identifies a started routine so that it can be stopped. Zero is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
void SetWait(coro::coroutine_handle<Routine::promise_type> h, WaitState wait);
int64_t CurrentFrame();
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

/// Waits the given seconds of game time (stands still while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, {WaitKind::GameSeconds, detail::GameTimeNow() + seconds, 0, {}});
    }
    void await_resume() const noexcept {}
};

/// Waits the given seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, {WaitKind::RealSeconds, detail::RealTimeNow() + seconds, 0, {}});
    }
    void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, {WaitKind::NextFrame, 0, 0, {}});
    }
    void await_resume() const noexcept {}
};

/// Waits until the frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, {WaitKind::EndOfFrame, 0, 0, {}});
    }
    void await_resume() const noexcept {}
};

/// Waits until the predicate returns true; it is asked once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) {
        detail::SetWait(h, {WaitKind::Until, 0, 0, std::move(predicate)});
    }
    void await_resume() const noexcept {}
};

/// Waits while the predicate returns true.
inline WaitUntil WaitWhile(std::function<bool()> p) {
    return WaitUntil([p = std::move(p)] { return !p(); });
}

}  // namespace eng
