// The shared generator: a Mersenne Twister, so a seed gives the same draws on every platform.
#include "engine/core/Random.h"

#include "engine/core/SceneContext.h"

namespace engine {

// The current scene's generator; a scene starts from the one seeded before it was made.
Random& Random::Shared() { return SceneContext::Current().GetInherited<Random>(); }

Random::Random() { Reseed(); }

void Random::Reseed() {
    std::random_device device;
    Seed(device());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Drawn by hand rather than with uniform_int_distribution, whose draws differ between
    // standard libraries; a seed must give the same game on desktop and web.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = 0;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const double unit = static_cast<double>(Next()) / 4294967295.0;
    return static_cast<float>(min + (max - min) * unit);
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
