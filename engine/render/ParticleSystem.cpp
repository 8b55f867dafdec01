// Burst emission, the particles' flight, and the self-deactivation at the burst's end.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Runs a one-shot burst whose flight is computed from launch values and elapsed game time. Play
// notes the start time and has Emit create the particles at once. Each Update while playing then
// either ends the burst by deactivating the object or has Simulate move the particles and drop the
// expired ones.
void ParticleSystem::Play() {
    startTime_ = scene().time().time();
    elapsed_ = 0.0f;
    playing_ = true;
    Emit();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ = static_cast<float>(scene().time().time() - startTime_);
    if (elapsed_ >= settings_.duration) {
        // Deactivating runs OnDisable, which clears the particles.
        gameObject().SetActive(false);
        return;
    }
    Simulate();
}

float ParticleSystem::RandomUnit() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void ParticleSystem::Emit() {
    particles_.clear();
    // A negative count would become a huge size in reserve, so it is treated as an empty burst.
    const int count = std::max(settings_.burstCount, 0);
    particles_.reserve(static_cast<std::size_t>(count));
    const Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // A uniform direction on the sphere: z uniform in [-1, 1], the angle round it uniform.
        const float z = RandomUnit() * 2.0f - 1.0f;
        const float angle = RandomUnit() * 6.2831853f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3 direction(ring * std::cos(angle), ring * std::sin(angle), z);
        // Half the speed is fixed and half random: with startSpeed 3, a draw of 0.5 gives 2.25.
        const float speed = settings_.startSpeed * (0.5f + 0.5f * RandomUnit());
        Particle p;
        p.startPosition = p.position = origin;
        p.startVelocity = p.velocity = direction * speed;
        p.lifetime = settings_.startLifetime;
        p.size = settings_.startSize;
        p.color = settings_.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate() {
    const float t = elapsed_;
    for (Particle& p : particles_) {
        p.age = t;
        p.velocity = p.startVelocity + settings_.gravity * t;
        // Starting from the launch values, not the previous position, keeps the path independent
        // of frame rate. With gravity -6 on y, at t = 0.5 the fall is 0.5 * -6 * 0.25 = -0.75.
        p.position = p.startPosition + p.startVelocity * t + 0.5f * settings_.gravity * t * t;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
