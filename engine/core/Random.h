// The shared random generator, one per scene. The game never seeds it; tests and the headless
// driver do.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static Random& Shared();
    // A generator of its own, for a sequence that must not mix with the shared one's draws.
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) {
        engine_.seed(seed);
        draws_ = 0;
    }
    // Seeds from the operating system's entropy, as at start-up.
    void Reseed();

    // A uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // 32 uniform bits, for a seed of a generator of its own.
    std::uint32_t Bits() { return static_cast<std::uint32_t>(Next()); }
    // A uniform float in [min, max].
    float Range(float min, float max);
    // A uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // A uniform point inside the sphere of radius 1 around the origin.
    Vec3 InsideUnitSphere();

    // Raw draws since the seed: with the seed, where a sequence stands, so that a sequence cut
    // off (a round saved half-way) can go on from the same place.
    std::uint64_t draws() const { return draws_; }
    void Skip(std::uint64_t count) {
        engine_.discard(count);
        draws_ += count;
    }

private:
    friend class SceneContext;
    Random();
    std::mt19937::result_type Next() {
        ++draws_;
        return engine_();
    }
    std::mt19937 engine_;
    std::uint64_t draws_ = 0;
};

}  // namespace engine
