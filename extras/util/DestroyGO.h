// Destroys its object a set time after it is enabled; with Particle on it first stops its
// particle effect and waits the time once more, so the last particles can fade.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Invoker.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class DestroyGO : public engine::Component, public engine::InvokeTarget {
public:
    // Read by nothing: the object is always destroyed, never returned to a pool.
    bool PooledObject = false;
    bool Particle = false;
    // Seconds of game time before each step.
    float time = 1.0f;

    void DestroyGONow();
    void DestroyParticle();

    bool InvokeOperation(std::string_view name) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::ParticleSystem> _particle;
};

}  // namespace game
