// The delayed call as a frame-stepped task, so it ends with its owner.
#include "extras/util/ComponentExtensions.h"

#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"

namespace game {

namespace {
engine::Task CallAfter(std::function<void()> action, float seconds) {
    co_await engine::WaitSeconds(seconds);
    action();
}
}  // namespace

void ComponentExtensions::Invoke(engine::Component& me, std::function<void()> theDelegate, float time) {
    engine::StartTask(me, CallAfter(std::move(theDelegate), time), "delayed action");
}

}  // namespace game
