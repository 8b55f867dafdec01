// The defaults and the current context.
#include "engine/core/SceneContext.h"

#include <atomic>

#include "engine/core/Scene.h"

namespace engine {

SceneContext& SceneContext::Current() {
    Scene* scene = Scene::Active();
    return scene ? scene->context() : Defaults();
}

SceneContext& SceneContext::Defaults() {
    static SceneContext defaults;
    return defaults;
}

std::size_t SceneContext::NextSlotId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void SceneContext::InheritFrom(const SceneContext& from) {
    // Scenes made on other threads may copy the same defaults at the same moment.
    std::lock_guard lock(DefaultsMutex());
    if (slots_.size() < from.slots_.size()) slots_.resize(from.slots_.size());
    for (std::size_t i = 0; i < from.slots_.size(); ++i)
        if (from.slots_[i] && !slots_[i]) slots_[i] = from.slots_[i]->Inherit();
}

std::mutex& SceneContext::DefaultsMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace engine
