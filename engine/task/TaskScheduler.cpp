// Stepping, stopping and disposing of the scene's tasks.
#include "engine/task/TaskScheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using detail::TaskState;

// Steps the scene's coroutine tasks and disposes of their frames. Launch lists a task and runs its
// first step; Tick then resumes, in list order, the tasks whose wait is done, and a task that ends
// can resume its waiter directly. Stop only marks a task. ReapIfIdle removes ended tasks, and only
// while depth_ is zero, meaning no tick, step or other reaping is under way, so an executing frame
// is not destroyed beneath itself.
TaskScheduler::~TaskScheduler() {
    // Frames may run destructors that start or stop tasks; the flag turns starts away.
    tearingDown_ = true;
    // Never lowered again, so a Stop called from a frame's destructor cannot start a nested
    // reaping.
    ++depth_;
    while (!tasks_.empty()) {
        std::vector<std::shared_ptr<TaskState>> doomed;
        // Swapping first leaves tasks_ empty and valid for destructors that reach back into the
        // scheduler.
        doomed.swap(tasks_);
        for (auto& t : doomed) t->stopped = true;
        doomed.clear();
    }
}

TaskHandle TaskScheduler::Start(Component& owner, Task task, std::string name) {
    return Launch(owner, std::move(task), nullptr, std::move(name));
}

TaskHandle TaskScheduler::StartChild(const TaskHandle& parent, Task task, std::string name) {
    const auto state = parent.state_.lock();
    // A parent that has ended or been stopped gets an empty handle, which reads as not running.
    if (!state || !state->Running()) return {};
    Component* owner = state->owner.get();
    return Launch(*owner, std::move(task), state, std::move(name));
}

TaskHandle TaskScheduler::Launch(Component& owner, Task task, const std::shared_ptr<TaskState>& parent,
                                 std::string name) {
    if (!task.valid() || tearingDown_) return {};
    if (owner.destroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Task not started: its owner on \"" + owner.gameObject().name() +
                   "\" is destroyed or inactive");
        return {};
    }
    auto state = std::make_shared<TaskState>();
    state->scheduler = this;
    state->handle = task.Release();
    state->handle.promise().state = state.get();
    state->owner = Ref<Component>(owner);
    state->disableCount = owner.disableCount();
    state->name = std::move(name);
    if (parent) state->parent = parent;
    // Listed before its first step, so the task already counts as pending and can be found as a
    // child while that step runs.
    tasks_.push_back(state);
    Resume(state);
    TaskHandle handle(state);
    ReapIfIdle();
    return handle;
}

void TaskScheduler::Tick(Scene& scene) {
    const Time& time = scene.time();
    const std::int64_t frame = time.frameCount();
    // With depth_ raised nothing is erased from tasks_, so the indices below stay valid while
    // steps append new tasks.
    ++depth_;
    // Tasks started during this tick are appended and wait for the next frame.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a step that starts a task can make tasks_ reallocate.
        const std::shared_ptr<TaskState> task = tasks_[i];
        if (task->finished || task->stopped || task->executing) continue;
        if (!task->OwnerLive()) {
            Stop(*task);
            continue;
        }
        // A wait begun in frame 10 is first asked in frame 11. This also keeps a task that was
        // resumed as a waiter earlier in this tick, and now waits again, from being polled twice.
        if (task->waitFrame == frame) continue;
        if (task->wait && !task->wait->Done(time)) continue;
        Resume(task);
    }
    --depth_;
    ReapIfIdle();
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& task) {
    ++depth_;
    // The wait object lives in the task's frame and may be gone once the coroutine moves on, so
    // the pointer is dropped before resuming.
    task->wait = nullptr;
    task->executing = true;
    task->handle.resume();
    task->executing = false;
    if (task->handle.done())
        task->finished = true;
    else if (!task->stopped && !task->OwnerLive())
        Stop(*task);
    --depth_;
    if (task->finished) ResumeWaiter(*task);
}

void TaskScheduler::ResumeWaiter(TaskState& ended) {
    const auto waiter = ended.waiter.lock();
    if (!waiter || waiter->finished || waiter->stopped || waiter->executing || !waiter->wait) return;
    // The waiter may have moved on to a different wait since it registered; only the task it
    // awaits now may wake it.
    if (waiter->wait->awaitedTask().state_.lock().get() != &ended) return;
    // A wait begun in this frame is not ended in it; the next task step resumes the waiter.
    if (waiter->waitFrame == scene_.time().frameCount()) return;
    if (!waiter->OwnerLive()) {
        Stop(*waiter);
        return;
    }
    Resume(waiter);
}

void TaskScheduler::Stop(TaskState& task) {
    if (task.finished || task.stopped) return;
    task.stopped = true;
    // Children stop with their parent; the list is short and stops are rare.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskState& other = *tasks_[i];
        if (other.parent.lock().get() == &task) Stop(other);
    }
    // Does nothing while a step is executing; the stopped frame then stays until the outermost
    // call has unwound.
    ReapIfIdle();
}

void TaskScheduler::ReapIfIdle() {
    if (depth_ > 0) return;
    // Keeps destructors that call Stop from re-entering the loop; the tasks they stop are caught
    // by its next pass.
    ++depth_;
    // Destroying a frame runs its destructors, which may stop or start other tasks.
    auto ended = [](const std::shared_ptr<TaskState>& t) { return t->finished || t->stopped; };
    while (std::any_of(tasks_.begin(), tasks_.end(), ended)) {
        std::vector<std::shared_ptr<TaskState>> doomed;
        // Compacts the list in place, keeping the order: with A and C ended, A B C D becomes B D.
        // The ended tasks are moved out first, so tasks_ is consistent again before any destructor
        // runs.
        auto keep = tasks_.begin();
        for (auto& t : tasks_) {
            if (ended(t))
                doomed.push_back(std::move(t));
            else
                *keep++ = std::move(t);
        }
        tasks_.erase(keep, tasks_.end());
        doomed.clear();
    }
    --depth_;
}

bool TaskScheduler::Busy() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->Running(); });
}

std::size_t TaskScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->Running(); }));
}

namespace {
// An unnamed child is known by the task that runs it.
std::string NameOf(const TaskState& task) {
    if (!task.name.empty()) return task.name;
    // An unnamed child of "Intro" reads "step of Intro", and its own unnamed child "step of step
    // of Intro".
    if (const auto parent = task.parent.lock()) return "step of " + NameOf(*parent);
    return "(unnamed)";
}
}  // namespace

void TaskScheduler::DescribePending(std::vector<std::string>& lines) const {
    for (const auto& t : tasks_) {
        if (!t->Running()) continue;
        const Component* owner = t->owner.get();
        lines.push_back("task " + NameOf(*t) + " on " + owner->gameObject().name());
    }
}

TaskHandle StartTask(Component& owner, Task task, std::string name) {
    return owner.scene().System<TaskScheduler>().Start(owner, std::move(task), std::move(name));
}

}  // namespace engine
