// Particle bursts: activation plays, the object switches itself off after the duration in game time.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;

// Steps a scene in fixed slices of game time and checks when a particle burst starts, ages and
// ends. The effect object is switched off before its component is added, so nothing plays until a
// test activates it. The scene is declared ahead of the objects because their initialisers create
// them in it, the effect as a child of the holder.
struct Burst : ::testing::Test {
    Burst() {
        holder.transform().SetPosition({1.0f, 2.0f, 3.0f});
        effect.SetActive(false);  // as on a template: waits for its first activation
        ParticleSystem::Settings settings;
        settings.burstCount = 10;
        settings.duration = 0.5f;
        settings.startLifetime = 0.3f;
        particles = &effect.AddComponent<ParticleSystem>(settings);
    }
    void StepSeconds(double seconds, double dt = 0.02) {
        // The small margin absorbs rounding in the summed t: 0.1 s at 0.02 s per step must give
        // five steps, not a sixth.
        for (double t = 0.0; t < seconds - 1e-9; t += dt) scene.Step(dt);
    }
    Scene scene;
    GameObject& holder = scene.CreateObject("block");
    GameObject& effect = scene.CreateObject("particles", &holder.transform());
    ParticleSystem* particles = nullptr;
};

TEST_F(Burst, ActivationPlaysAndTheObjectDeactivatesAfterTheDuration) {
    EXPECT_FALSE(particles->isPlaying());
    particles->SetStartColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    effect.SetActive(true);
    ASSERT_TRUE(particles->isPlaying());
    ASSERT_EQ(particles->particles().size(), 10u);
    for (const auto& p : particles->particles()) {
        EXPECT_EQ(p.color, Color(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(p.position, engine::Vec3(1.0f, 2.0f, 3.0f)) << "bursts from the object's world position";
    }

    StepSeconds(0.1);
    ASSERT_EQ(particles->particles().size(), 10u);
    EXPECT_GT(glm::distance(particles->particles()[0].position, engine::Vec3(1.0f, 2.0f, 3.0f)), 0.0f);
    EXPECT_NEAR(particles->particles()[0].age, 0.1f, 1e-4f);

    // Twelve more steps bring the total to 0.34 s: past the 0.3 s lifetime, still short of the 0.5
    // s duration.
    StepSeconds(0.24);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(particles->particles().empty()) << "past their lifetime of 0.3 s";

    StepSeconds(0.14);  // 0.48 s
    EXPECT_TRUE(effect.activeSelf());
    StepSeconds(0.02);  // 0.5 s
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_FALSE(particles->isPlaying());

    effect.SetActive(true);
    EXPECT_TRUE(particles->isPlaying()) << "the next activation plays again";
    EXPECT_EQ(particles->particles().size(), 10u);
}

TEST_F(Burst, DurationCountsGameTime) {
    scene.time().SetTimeScale(0.5f);
    effect.SetActive(true);
    // Forty-five steps of 0.02 s count half each at this time scale; the five steps below add the
    // missing 0.05 s.
    StepSeconds(0.9);  // 0.45 s of game time
    EXPECT_TRUE(effect.activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(effect.activeSelf());
}

TEST_F(Burst, DeactivatingEarlyStopsTheBurst) {
    effect.SetActive(true);
    StepSeconds(0.1);
    effect.SetActive(false);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_TRUE(particles->particles().empty());
    holder.transform().SetPosition({5.0f, 0.0f, 0.0f});
    effect.SetActive(true);
    EXPECT_EQ(particles->particles()[0].position, engine::Vec3(5.0f, 0.0f, 0.0f));
    // Together with the 0.1 s before the restart this makes 0.58 s, so a duration that was not
    // reset would have ended already.
    StepSeconds(0.48);
    EXPECT_TRUE(effect.activeSelf()) << "the duration starts again at the new activation";
}

}  // namespace
