// The smooth-damp step settles on its goal in about its smoothing time and never passes it;
// the look rotation turns +z onto the direction.
#include <gtest/gtest.h>

#include "engine/core/LookRotation.h"
#include "engine/core/SmoothDamp.h"

namespace {

// The damping and look-rotation functions are called directly with chosen inputs, and the results
// are checked against bounds or simple geometry. SmoothDamp keeps its state in the velocity the
// caller passes, so the tests hand the same variable back on each step. LookRotation has no such
// state and is judged by where it turns the forward and right axes.
TEST(SmoothDamp, ApproachesWithoutOvershootAndSettles) {
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.2f}) {
        engine::Vec3 position{0.0f}, velocity{0.0f};
        const engine::Vec3 goal{0.0f, 0.0f, 10.0f};
        float previous = 0.0f;
        float timeToNinety = -1.0f;
        // Time starts at dt because the position checked in the first pass is already one step
        // old.
        for (float t = dt; t < 3.0f; t += dt) {
            position = engine::SmoothDamp(position, goal, velocity, 0.3f, dt);
            EXPECT_LE(position.z, 10.0f + 1e-4f) << "dt " << dt;
            EXPECT_GE(position.z, previous - 1e-5f) << "moves one way only";
            previous = position.z;
            // The negative start value means not reached yet, so just the first crossing of 90
            // percent of the way is kept.
            if (timeToNinety < 0.0f && position.z >= 9.0f) timeToNinety = t;
        }
        EXPECT_NEAR(position.z, 10.0f, 1e-3f);
        EXPECT_GT(timeToNinety, 0.2f);
        EXPECT_LT(timeToNinety, 0.8f) << "reaches the goal in roughly the smoothing time";
    }
}

TEST(SmoothDamp, EdgeStepsAndSpeedLimit) {
    engine::Vec3 velocity{1.0f};
    // A smoothing time of 0 lands on the goal at once and clears the velocity, while a time step
    // of 0, tested below, leaves the position where it is.
    EXPECT_EQ(engine::SmoothDamp(engine::Vec3(0), engine::Vec3(5), velocity, 0.0f, 0.1f), engine::Vec3(5));
    EXPECT_EQ(velocity, engine::Vec3(0));
    EXPECT_EQ(engine::SmoothDamp(engine::Vec3(1), engine::Vec3(5), velocity, 0.3f, 0.0f), engine::Vec3(1));
    engine::Vec3 position{0.0f};
    // Ten steps of 0.1 s at a limit of 2 allow 2 units, although the goal is 100 away.
    for (int i = 0; i < 10; ++i) position = engine::SmoothDamp(position, engine::Vec3(100, 0, 0), velocity, 0.1f, 0.1f, 2.0f);
    EXPECT_LE(position.x, 2.0f + 1e-3f) << "2 units per second for one second";
}

TEST(LookRotation, TurnsForwardOntoTheDirectionKeepingUpUp) {
    struct Case {
        engine::Vec3 direction;
    };
    // Straight up and straight down are the hard cases: they are parallel to the up axis, which
    // then cannot settle the roll. Two of the inputs are also not of unit length.
    for (const engine::Vec3 d : {engine::Vec3(1, 0, 0), engine::Vec3(0, 0, -1), engine::Vec3(1, 1, 1), engine::Vec3(0, 1, 0),
                                 engine::Vec3(0, -3, 0)}) {
        const engine::Quat q = engine::LookRotation(d);
        const engine::Vec3 forward = q * engine::kForward;
        EXPECT_NEAR(glm::length(forward - glm::normalize(d)), 0.0f, 1e-5f);
        const engine::Vec3 right = q * engine::kRight;
        EXPECT_NEAR(right.y, 0.0f, 1e-5f) << "no roll: right stays level";
    }
    // A zero vector points nowhere, so the answer is no rotation.
    EXPECT_EQ(engine::LookRotation(engine::Vec3(0)), engine::kIdentity);
}

}  // namespace
