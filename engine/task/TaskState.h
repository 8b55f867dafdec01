// The scheduler's record of one running task; only the task module reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine::detail {

struct TaskState : std::enable_shared_from_this<TaskState> {
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
    ~TaskState() {
        if (handle) handle.destroy();
    }

    // The owner is still alive and has not been disabled since the task started.
    bool OwnerLive() const {
        const Component* c = owner.get();
        return c && !c->destroyed() && c->disableCount() == disableCount;
    }
    bool Running() const { return !finished && !stopped && OwnerLive(); }

    TaskScheduler* scheduler = nullptr;
    Task::Handle handle;
    Ref<Component> owner;
    std::uint32_t disableCount = 0;
    // A task run by another stops with it.
    std::weak_ptr<TaskState> parent;
    // A task waiting for this one's end, resumed in the step in which it ends.
    std::weak_ptr<TaskState> waiter;
    // Given where it was started, for the list of pending work.
    std::string name;
    TaskWait* wait = nullptr;
    std::int64_t waitFrame = -1;
    bool executing = false;
    bool finished = false;
    bool stopped = false;
};

}  // namespace engine::detail
