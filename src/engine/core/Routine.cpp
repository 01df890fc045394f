#include "engine/core/Routine.h"

#include <cmath>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

using routine_detail::Handle;
using routine_detail::Promise;
using routine_detail::Wait;

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Destroying the outermost frame destroys the routine it awaits too: that one is owned by the
// awaiting expression inside the frame.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::Begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

void Routine::Step() {
    if (done()) return;
    Handle innermost = handle_;
    while (innermost.promise().child) innermost = innermost.promise().child;
    if (!innermost.promise().ReadyToResume()) return;
    innermost.promise().wait = Wait::None;
    innermost.promise().until = nullptr;
    innermost.resume();
}

namespace routine_detail {

// A finished routine hands control back to the one awaiting it, in the same frame.
std::coroutine_handle<> FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().parent;
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    parent.promise().wait = Wait::None;
    return parent;
}

std::coroutine_handle<> ChildAwaiter::await_suspend(Handle parent) noexcept {
    Handle started = child.handle_;
    started.promise().parent = parent;
    parent.promise().child = started;
    parent.promise().wait = Wait::Child;
    return started;
}

void Promise::unhandled_exception() noexcept {
    Debug::LogWarning("a routine threw; the game cannot go on");
    std::terminate();
}

WaitAwaiter Promise::await_transform(WaitSeconds wait) {
    this->wait = Wait::Seconds;
    suspendedOnFrame = Time::frameCount;
    // Frame lengths such as 0.02 s are a hair short as floats, so their sum may fall just below
    // the wait on the frame it is due; a millionth of the wait is far below any frame.
    double seconds = wait.seconds;
    resumeAt = Time::timeAsDouble + seconds - std::fabs(seconds) * 1e-6;
    return {};
}

WaitAwaiter Promise::await_transform(NextFrame) {
    wait = Wait::Frame;
    suspendedOnFrame = Time::frameCount;
    return {};
}

WaitAwaiter Promise::await_transform(NextStep step) {
    if (step.budget && !step.budget->Spent()) return {.ready = true};
    return await_transform(NextFrame{});
}

WaitAwaiter Promise::await_transform(WaitUntil wait) {
    this->wait = Wait::Until;
    suspendedOnFrame = Time::frameCount;
    until = std::move(wait.predicate);
    return {};
}

// Never on the frame the routine started waiting: a wait that is already over still lasts
// until the next frame.
bool Promise::ReadyToResume() const {
    switch (wait) {
        case Wait::None: return true;
        case Wait::Child: return false;
        case Wait::Frame: return Time::frameCount > suspendedOnFrame;
        case Wait::Seconds: return Time::frameCount > suspendedOnFrame && Time::timeAsDouble >= resumeAt;
        case Wait::Until: return Time::frameCount > suspendedOnFrame && (!until || until());
    }
    return false;
}

}  // namespace routine_detail
}  // namespace engine
