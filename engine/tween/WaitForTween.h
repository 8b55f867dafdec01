// Lets a task wait until a tween, sequence or delayed call has ended (completed, killed, or
// ended by the loss of its target). A tween that has already ended does not suspend the task.
// Tasks step before tweens in a frame, so the task goes on in the task step of the frame after
// the one in which the tween ended.
#pragma once

#include "engine/task/Task.h"
#include "engine/tween/Tween.h"

namespace engine {

class WaitForTween final : public TaskWait {
public:
    explicit WaitForTween(Tween tween) : tween_(std::move(tween)) {}
    bool Begin(const TaskContext&) override { return !tween_.IsActive(); }
    bool Done(const Time&) const override { return !tween_.IsActive(); }

private:
    Tween tween_;
};

}  // namespace engine
