// What a task can co_await: the next frame, seconds of game or real time, a condition, the end
// of another task, or a child task that it runs and waits for.
//
// Every wait's clock starts when it is awaited. A wait that has to suspend resumes at the
// earliest in the next frame's task step, so "WaitSeconds(0)" is one frame. Waits that find
// nothing to wait for when awaited (a true condition, a task that has already ended) do not
// suspend at all.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/task/Task.h"

namespace engine {

// Rounding of the summed frame times must not cost a whole frame.
inline constexpr double kWaitTolerance = 1e-6;

// Resumes in the next frame's task step.
class NextFrame final : public TaskWait {
public:
    bool Begin(const TaskContext&) override { return false; }
    bool Done(const Time&) const override { return true; }
};

// Seconds of game time (they follow the time scale; at scale 0 they never end).
class WaitSeconds final : public TaskWait {
public:
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}
    bool Begin(const TaskContext& context) override {
        start_ = context.time.time();
        return false;
    }
    bool Done(const Time& now) const override { return now.time() - start_ + kWaitTolerance >= seconds_; }

private:
    double seconds_;
    double start_ = 0.0;
};

// Seconds of real time, whatever the time scale.
class WaitRealSeconds final : public TaskWait {
public:
    explicit WaitRealSeconds(double seconds) : seconds_(seconds) {}
    bool Begin(const TaskContext& context) override {
        start_ = context.time.unscaledTime();
        return false;
    }
    bool Done(const Time& now) const override {
        return now.unscaledTime() - start_ + kWaitTolerance >= seconds_;
    }

private:
    double seconds_;
    double start_ = 0.0;
};

// Until the condition holds; it is asked when awaited and then once per task step.
class WaitUntil final : public TaskWait {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool Begin(const TaskContext&) override { return Holds(); }
    bool Done(const Time&) const override { return Holds(); }

private:
    bool Holds() const { return !condition_ || condition_(); }
    std::function<bool()> condition_;
};

// Until a started task has ended (finished or stopped). The waiter resumes in the same step
// in which the other task finishes.
class WaitForTask final : public TaskWait {
public:
    explicit WaitForTask(TaskHandle task) : task_(std::move(task)) {}
    bool Begin(const TaskContext&) override { return !task_.IsRunning(); }
    bool Done(const Time&) const override { return !task_.IsRunning(); }
    TaskHandle awaitedTask() const override { return task_; }

private:
    TaskHandle task_;
};

// Starts child as a task of the same owner and waits for its end. The child's first step runs
// inside the co_await; if that ends it, the awaiting task goes on without suspending. When
// the awaiting task stops, so does the child.
class RunTask final : public TaskWait {
public:
    explicit RunTask(Task child, std::string name = {}) : child_(std::move(child)), name_(std::move(name)) {}
    bool Begin(const TaskContext& context) override;
    bool Done(const Time&) const override { return !running_.IsRunning(); }
    TaskHandle awaitedTask() const override { return running_; }
    // The started child, for a caller that wants to stop it.
    const TaskHandle& handle() const { return running_; }

private:
    Task child_;
    std::string name_;
    TaskHandle running_;
};

}  // namespace engine
