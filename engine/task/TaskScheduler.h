// Runs the scene's frame-stepped tasks: one per scene, stepped after the components' updates.
//
// Decisions the game relies on:
//  - The first step runs inside StartTask. A task started during a frame (in an update, a
//    callback or another task's step) does not step again in that frame's task step: its
//    next step is in the next frame at the earliest. More generally no task resumes in the
//    frame in which it began its wait.
//  - Tasks step in the order they were started.
//  - A wait's clock starts when it is awaited (see Waits.h).
//  - A task stops when its owner is disabled (also by its object's deactivation) or destroyed,
//    even if it is re-enabled before the task step; it never resumes after that. Its frame is
//    destroyed at a moment when no task is executing, never during its own step.
//  - A task can only be started on an owner whose object is active in the hierarchy;
//    otherwise the start is refused with an error line and the task never runs.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/task/Task.h"
#include "engine/task/TaskState.h"

namespace engine {

class Scene;

class TaskScheduler final : public SceneSystem {
public:
    static constexpr int kPhase = phase::kTasks;

    explicit TaskScheduler(Scene& scene) : scene_(scene) {}
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts task owned by owner and runs its first step before returning. The name says
    // what it is where the pending work is listed.
    TaskHandle Start(Component& owner, Task task, std::string name = {});
    // Starts task with the owner of parent, as its child: it stops when parent stops.
    TaskHandle StartChild(const TaskHandle& parent, Task task, std::string name = {});

    void Tick(Scene& scene) override;
    bool Busy() const override;
    void DescribePending(std::vector<std::string>& lines) const override;

    // Tasks that have started and not yet ended.
    std::size_t runningCount() const;
    Scene& scene() const { return scene_; }

private:
    friend class TaskHandle;
    friend class TaskWait;

    TaskHandle Launch(Component& owner, Task task, const std::shared_ptr<detail::TaskState>& parent,
                      std::string name);
    void Resume(const std::shared_ptr<detail::TaskState>& task);
    void ResumeWaiter(detail::TaskState& ended);
    void Stop(detail::TaskState& task);
    void ReapIfIdle();

    Scene& scene_;
    std::vector<std::shared_ptr<detail::TaskState>> tasks_;
    // Nesting of steps and ticks; frames are destroyed only at depth 0.
    int depth_ = 0;
    bool tearingDown_ = false;
};

// Starts a task owned by owner on the scheduler of owner's scene.
TaskHandle StartTask(Component& owner, Task task, std::string name = {});

}  // namespace engine
