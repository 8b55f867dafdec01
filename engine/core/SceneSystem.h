// A per-scene service that the scene steps once per frame after the components' updates,
// in the order of its phase (tasks, then tweens and delayed calls, ...). Systems are made on
// first use through Scene::System<T>(); each T declares `static constexpr int kPhase`.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void Tick(Scene& scene) = 0;
    // Anything still pending (a running task, tween or delayed call)?
    virtual bool Busy() const { return false; }
    // One short line for each thing still pending, by the name it was started with, so that
    // a wait that never ends can say what it waits for.
    virtual void DescribePending(std::vector<std::string>& /*lines*/) const {}
};

// Phases in frame order.
namespace phase {
inline constexpr int kTasks = 100;
inline constexpr int kTweens = 200;
inline constexpr int kLate = 300;
}  // namespace phase

}  // namespace engine
