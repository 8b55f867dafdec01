// Pending named calls, run in the order they fall due (ties in the order they were made).
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StableSort.h"

namespace engine {

namespace {
// Game time is summed from float steps; a call due at 1.5 s must not slip a frame because the
// sum reads 1.4999999.
constexpr double kTimeSlack = 1e-5;
}  // namespace

void Invoker::Invoke(Component& owner, std::string name, float delay) {
    const double wait = delay > 0.0f ? delay : 0.0;
    pending_.push_back(Call{Ref<Component>(owner), std::move(name), scene_.time().time() + wait, nextOrder_++});
}

bool Invoker::Matches(const Call& call, const Component& owner, std::string_view name) {
    return call.owner.get() == &owner && (name.empty() || call.name == name);
}

void Invoker::CancelInvoke(const Component& owner, std::string_view name) {
    std::erase_if(pending_, [&](const Call& c) { return Matches(c, owner, name); });
}

bool Invoker::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Call& c) { return Matches(c, owner, name); });
}

void Invoker::Tick(Scene& scene) {
    std::erase_if(pending_, [](const Call& c) { return !c.owner; });
    const double now = scene.time().time() + kTimeSlack;
    std::vector<Call> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueTime <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    StableSort(due,
               [](const Call& a, const Call& b) { return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order; });
    for (Call& call : due) {
        // An earlier call of this frame may have destroyed it.
        Component* owner = call.owner.get();
        if (!owner) continue;
        auto* target = dynamic_cast<InvokeTarget*>(owner);
        if (!target || !target->InvokeOperation(call.name))
            Log::Error("Invoke: " + owner->gameObject().name() + " has no operation named " + call.name);
    }
}

void Invoker::DescribePending(std::vector<std::string>& lines) const {
    for (const Call& c : pending_)
        if (const Component* owner = c.owner.get()) lines.push_back("invoke " + c.name + " on " + owner->gameObject().name());
}

void Invoke(Component& owner, std::string name, float delay) {
    owner.scene().System<Invoker>().Invoke(owner, std::move(name), delay);
}

}  // namespace engine
