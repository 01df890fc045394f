// Timed routines: C++20 coroutines that a component starts with StartRoutine and the frame loop
// resumes, each on the first frame after its wait is over.
//
//     engine::Routine Spawner::SpawnEvery20Seconds() {
//         for (;;) {
//             co_await engine::WaitSeconds{20};   // scaled time: stands still while paused
//             Spawn();
//         }
//     }
//
// A routine may await WaitSeconds (scaled time), NextFrame, WaitUntil (checked once per frame),
// NextStep (goes straight on while its StepBudget lasts this frame, else waits for the next one)
// or another routine (it runs at once, and the caller goes on when it has ended). A routine ends
// when its body returns, when StopRoutines is called, or when its object is destroyed or
// deactivated; its frame is then destroyed with everything in it.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/core/StepBudget.h"

namespace engine {

struct WaitSeconds {
    float seconds;
};

struct NextFrame {};

struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine;

namespace routine_detail {
struct Promise;
using Handle = std::coroutine_handle<Promise>;
enum class Wait { None, Frame, Seconds, Until, Child };

struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
};

struct WaitAwaiter {
    bool ready = false;   // the wait is over before it began: go straight on
    bool await_ready() noexcept { return ready; }
    void await_suspend(Handle) noexcept {}
    void await_resume() noexcept {}
};

struct ChildAwaiter;
}  // namespace routine_detail

class Routine {
public:
    using promise_type = routine_detail::Promise;
    using Handle = routine_detail::Handle;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }

    // For the component that owns the routine: run it until its first wait.
    void Begin();
    // For the frame loop: resume the innermost awaited routine if its wait is over.
    // Neither touches this object after resuming, so the routine may move it meanwhile (by
    // starting another routine on the same component).
    void Step();

private:
    friend struct routine_detail::Promise;
    friend struct routine_detail::ChildAwaiter;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace routine_detail {

struct ChildAwaiter {
    Routine child;
    bool await_ready() noexcept { return child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
};

struct Promise {
    Wait wait = Wait::None;
    int suspendedOnFrame = 0;
    double resumeAt = 0;
    std::function<bool()> until;
    Handle parent;   // the routine awaiting this one
    Handle child;    // the routine this one awaits

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(WaitSeconds wait);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(NextStep step);
    WaitAwaiter await_transform(WaitUntil wait);
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{std::move(child)}; }

    bool ReadyToResume() const;
};

}  // namespace routine_detail
}  // namespace engine
