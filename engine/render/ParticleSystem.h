// A one-shot particle burst. Activating its object plays the burst; when the burst's duration
// has passed in game time the object deactivates itself, so the next activation plays it again.
// Particles fly from where the object was when the burst began, in world space, and the
// renderer draws them from particles().
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 0.0f;
    Color color{1.0f};
    // Where and how fast it set off; its path follows from these and its age.
    Vec3 startPosition{0.0f};
    Vec3 startVelocity{0.0f};
};

class ParticleSystem : public Component {
public:
    struct Settings {
        Color startColor{1.0f};
        int burstCount = 24;
        // Seconds of game time from activation until the object deactivates itself.
        float duration = 0.6f;
        // Seconds each particle lives; a particle older than that is no longer drawn.
        float startLifetime = 0.6f;
        // World units per second; each particle takes between half of it and all of it.
        float startSpeed = 3.0f;
        float startSize = 0.15f;
        Vec3 gravity{0.0f, -6.0f, 0.0f};
    };

    ParticleSystem() = default;
    explicit ParticleSystem(Settings settings) : settings_(settings) {}

    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }
    // The colour of the particles of the next burst (a running burst keeps its own).
    Color startColor() const { return settings_.startColor; }
    void SetStartColor(Color c) { settings_.startColor = c; }

    // Starts the burst over. Activation calls it; calling it by hand is rarely needed.
    void Play();
    bool isPlaying() const { return playing_; }
    // Seconds of game time since the burst began.
    float elapsed() const { return elapsed_; }
    // The live particles of the running burst.
    const std::vector<Particle>& particles() const { return particles_; }

    // Bursts draw from a generator of their own, so how many particles the templates emit never
    // changes the game's shared random sequence.
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

protected:
    void OnEnable() override { Play(); }
    void OnDisable() override;
    void Update() override;

private:
    void Emit();
    void Simulate();
    float RandomUnit();

    Settings settings_;
    std::vector<Particle> particles_;
    std::minstd_rand random_{1u};
    double startTime_ = 0.0;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
