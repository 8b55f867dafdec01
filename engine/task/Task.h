// Frame-stepped tasks: the coroutine return type, the weak handle to a running task, and the
// base of everything a task can wait for.
//
// Rules every task follows (the scheduler enforces them; see TaskScheduler.h):
//  - A task is created suspended; StartTask resumes it at once, so its first step runs inside
//    the call that starts it.
//  - Coroutine lambdas capture nothing and take their inputs as parameters: the lambda object
//    is gone before the task's second step. A member coroutine of the owning component may
//    use its object freely: the task stops when that component is disabled or destroyed.
//  - Keep co_await out of initialiser lists and out of expressions that also build a capturing
//    lambda (older compilers mis-handle both).
//  - An exception that leaves a task is a programming error: it is logged, then the program
//    terminates.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/task/Coroutine.h"

namespace engine {

class Component;
class Time;
class TaskScheduler;
class TaskWait;

namespace detail {
struct TaskState;
}

class Task {
public:
    struct promise_type {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        // Suspends at the end so the scheduler, not the coroutine, decides when the frame goes.
        coro::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        [[noreturn]] void unhandled_exception() const noexcept;

        // Set by the scheduler before the first step.
        detail::TaskState* state = nullptr;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class TaskScheduler;
    explicit Task(Handle handle) : handle_(handle) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    void Reset();

    Handle handle_;
};

// A weak handle to a started task. Safe to use after the task has ended, was stopped, or its
// scheduler is gone: it then reports not running and Stop does nothing.
class TaskHandle {
public:
    TaskHandle() = default;

    bool IsRunning() const;
    // Ends the task (and the tasks it runs as children). Its frame is destroyed at once when no
    // task is executing, otherwise as soon as the executing step suspends; it never resumes again.
    void Stop();

    friend bool operator==(const TaskHandle& a, const TaskHandle& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

private:
    friend class TaskScheduler;
    friend class TaskWait;
    explicit TaskHandle(std::weak_ptr<detail::TaskState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::TaskState> state_;
};

// What a waiting task hears when it is awaited and asked each frame.
struct TaskContext {
    TaskScheduler& scheduler;
    const Time& time;
    // The task that awaits.
    TaskHandle self;
};

// The base of every awaitable a task can co_await. Begin runs when the wait is awaited (so
// a wait's clock starts then) and says whether there is nothing to wait for; Done is asked at
// each later task step with the scene's clock. The object lives in the task's frame while
// the task waits.
class TaskWait {
public:
    virtual ~TaskWait() = default;

    virtual bool Begin(const TaskContext& context) = 0;
    virtual bool Done(const Time& now) const = 0;
    // The task this wait waits for, if any: its end resumes the waiter in the same step.
    virtual TaskHandle awaitedTask() const { return {}; }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle waiter);
    void await_resume() const noexcept {}
};

}  // namespace engine
