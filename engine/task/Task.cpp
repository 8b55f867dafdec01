// The task's coroutine plumbing: failure, ownership of the frame, handles and waits.
#include "engine/task/Task.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/TaskState.h"
#include "engine/task/Waits.h"

namespace engine {

// Connects coroutine frames to the scheduler. A Task owns its frame until the scheduler releases
// it, and a TaskHandle only observes the running state. When a task awaits something,
// await_suspend calls Begin and, if there is something to wait for, records the wait for the
// scheduler to poll.
void Task::promise_type::unhandled_exception() const noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrowing the exception in flight is the way to reach its type and message.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Task failed with an exception: " + what);
    std::terminate();
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        Reset();
        handle_ = other.Release();
    }
    return *this;
}

void Task::Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
}

bool TaskHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && state->Running();
}

void TaskHandle::Stop() {
    if (const auto state = state_.lock()) state->scheduler->Stop(*state);
}

bool TaskWait::await_suspend(Task::Handle waiter) {
    detail::TaskState& self = *waiter.promise().state;
    TaskScheduler& scheduler = *self.scheduler;
    const Time& time = scheduler.scene().time();
    // Returning false resumes the waiter at once, without handing control back.
    if (Begin(TaskContext{scheduler, time, TaskHandle(self.weak_from_this())})) return false;
    self.wait = this;
    self.waitFrame = time.frameCount();
    // Only the first waiter is registered for a wake-up when the awaited task ends; later ones
    // rely on Done being polled.
    if (const auto awaited = awaitedTask().state_.lock())
        if (awaited->waiter.expired()) awaited->waiter = self.weak_from_this();
    return true;
}

bool RunTask::Begin(const TaskContext& context) {
    running_ = context.scheduler.StartChild(context.self, std::move(child_), std::move(name_));
    // A child that ended in its first step, or was refused, leaves nothing to wait for.
    return !running_.IsRunning();
}

}  // namespace engine
