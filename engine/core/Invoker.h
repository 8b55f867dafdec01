// The engine's delayed invocation of an operation by name: after some seconds of game time the
// named operation of a component runs. A component offers operations by deriving from
// InvokeTarget. A pending call is dropped when its component is destroyed; it still runs while
// the component is disabled or its object inactive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Component;
class Scene;

class InvokeTarget {
public:
    virtual ~InvokeTarget() = default;
    // Runs the operation called name and says whether there is one.
    virtual bool InvokeOperation(std::string_view name) = 0;
};

class Invoker final : public SceneSystem {
public:
    static constexpr int kPhase = phase::kTweens + 50;

    explicit Invoker(Scene& scene) : scene_(scene) {}

    // Calls owner's operation name once, delay seconds of game time from now. An owner that
    // offers no operations, or none by that name, gets an error line when the call falls due.
    void Invoke(Component& owner, std::string name, float delay);
    // Drops owner's pending calls of name (of every name when name is empty).
    void CancelInvoke(const Component& owner, std::string_view name = {});
    bool IsInvoking(const Component& owner, std::string_view name = {}) const;

    void Tick(Scene& scene) override;
    bool Busy() const override { return !pending_.empty(); }
    void DescribePending(std::vector<std::string>& lines) const override;

private:
    struct Call {
        Ref<Component> owner;
        std::string name;
        double dueTime;
        std::uint64_t order;
    };
    static bool Matches(const Call& call, const Component& owner, std::string_view name);

    Scene& scene_;
    std::vector<Call> pending_;
    std::uint64_t nextOrder_ = 0;
};

// Shorthand for owner.scene().System<Invoker>().Invoke(owner, name, delay).
void Invoke(Component& owner, std::string name, float delay);

}  // namespace engine
