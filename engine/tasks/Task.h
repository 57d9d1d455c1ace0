#pragma once
// Delayed tasks as C++20 coroutines. A component starts one with startTask(*this, task)
// (engine/tasks/Delayed.h); it runs at once up to its first wait and is then resumed by the
// Scheduler in the task phase of a later frame:
//
//   Task Door::closeLater() {
//       co_await waitSeconds(0.2f);   // seconds of game time, always at least one frame
//       open = false;
//   }
//
// The Scheduler owns a started task and destroys it with its object; a Task that was never
// started destroys its coroutine itself.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/tasks/Operation.h"

namespace np {

class Task {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame, Operation };
        Wait wait = Wait::None;
        double seconds = 0;            // with Wait::Seconds: how long, counted from the suspension
        std::shared_ptr<const Operation> operation;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().wait = Task::promise_type::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = Task::promise_type::Wait::Frame; }
    void await_resume() const noexcept {}
};

// Hands back what it waited for, so a task reads the result where it resumes:
//   auto page = co_await waitFor(context().downloads->getText(url));
// Op is an Operation (a screen load, a download), usually const.
template <class Op> struct WaitFor {
    std::shared_ptr<Op> operation;
    bool await_ready() const noexcept { return false; } // checked from the next frame on
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().wait = Task::promise_type::Wait::Operation;
        h.promise().operation = operation;
    }
    std::shared_ptr<Op> await_resume() const noexcept { return operation; }
};

inline WaitSeconds waitSeconds(double s) { return {s}; }
inline NextFrame nextFrame() { return {}; }
template <class Op> WaitFor<Op> waitFor(std::shared_ptr<Op> op) { return {std::move(op)}; }

} // namespace np
