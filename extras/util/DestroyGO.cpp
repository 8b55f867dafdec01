// The timed destruction runs on the engine's named delayed calls, in game time.
#include "extras/util/DestroyGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void DestroyGO::Awake() {
    _particle = engine::Ref<engine::ParticleSystem>(gameObject().GetComponentInChildren<engine::ParticleSystem>(true));
}

void DestroyGO::OnEnable() { engine::Invoke(*this, Particle ? "DestroyParticle" : "DestroyGONow", time); }

void DestroyGO::DestroyParticle() {
    // Bursts are the only emission there is: with none left to emit, a replay of the effect
    // stays empty while the particles already out live on. No particle system: nothing to stop.
    if (engine::ParticleSystem* particle = _particle.get()) particle->settings().burstCount = 0;
    engine::Invoke(*this, "DestroyGONow", time);
}

void DestroyGO::DestroyGONow() { scene().Destroy(gameObject()); }

bool DestroyGO::InvokeOperation(std::string_view name) {
    if (name == "DestroyParticle") {
        DestroyParticle();
        return true;
    }
    if (name == "DestroyGONow") {
        DestroyGONow();
        return true;
    }
    return false;
}

}  // namespace game
