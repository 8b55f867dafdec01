// The jelly timetables: which parameter values the body's material holds at each frame of the
// merge wave and of the move tilt, stepped at 32 frames a second so every moment is exact.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/Ease.h"
#include "game/jelly/JellyController.h"

namespace {

using engine::AnimationCurve;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using game::JellyController;

constexpr double kFrame = 1.0 / 32.0;

struct Jelly : ::testing::Test {
    struct Block {
        GameObject* object = nullptr;
        JellyController* jelly = nullptr;
        MeshRenderer* body = nullptr;
        Vec4 offset() const { return body->drawnMaterial()->GetVector("_Offset"); }
        Vec4 axis() const { return body->drawnMaterial()->GetVector("_RotationAxis"); }
        float angle() const { return body->drawnMaterial()->GetFloat("_Angle"); }
    };

    Block MakeBlock() {
        Block b;
        b.object = &scene.CreateObject("block");
        b.body = &scene.CreateObject("body", &b.object->transform()).AddComponent<MeshRenderer>("RoundedBox", shared);
        b.jelly = &b.object->AddComponent<JellyController>();
        b.jelly->renderer = *b.body;
        b.jelly->boundCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        return b;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    std::size_t runningTasks() { return scene.System<engine::TaskScheduler>().runningCount(); }

    Scene scene;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Jelly");
    const Vec3 axis{0.6f, 0.0f, -0.8f};
};

TEST_F(Jelly, MergeWaveFallsWithElapsedTimeAndNeverWritesMinusOne) {
    // The same wave whatever the power, each in its own block's material.
    Block gentle = MakeBlock();
    Block strong = MakeBlock();
    gentle.jelly->PlayMergeAnimation(0.25f, 1.0f);
    strong.jelly->PlayMergeAnimation(0.25f, 5.0f);
    EXPECT_EQ(gentle.offset(), Vec4(0.0f, 1.0f, 0.0f, 0.0f)) << "y = 1 in the starting frame";
    for (int frame = 1; frame <= 7; ++frame) {
        Frames(1);
        const float y = 1.0f - 2.0f * static_cast<float>(frame * kFrame) / 0.25f;
        EXPECT_FLOAT_EQ(gentle.offset().y, y) << "frame " << frame;
        EXPECT_EQ(strong.offset(), gentle.offset()) << "frame " << frame;
    }
    Frames(1);  // the timer reaches the duration: the task ends without a write
    EXPECT_FLOAT_EQ(gentle.offset().y, -0.75f);
    EXPECT_EQ(runningTasks(), 0u);
    Frames(10);
    EXPECT_FLOAT_EQ(gentle.offset().y, -0.75f) << "the last value stays on the material";
    EXPECT_FALSE(shared->HasVector("_Offset")) << "blocks write into their own copies only";
}

TEST_F(Jelly, MergeWaveWithoutDurationWritesRestAndEndsAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        Block b = MakeBlock();
        b.jelly->PlayMergeAnimation(duration, 1.0f);
        EXPECT_EQ(b.offset(), Vec4(0.0f)) << duration;
        EXPECT_EQ(runningTasks(), 0u) << duration;
    }
}

TEST_F(Jelly, MoveTiltLeansHoldsAndSpringsBack) {
    // T = 0.25: the ramp writes at frames 0-3 and ends in frame 4 (0.125 s); the hold of
    // 0.1875 s ends in frame 10; the relax tween made then moves in frames 11-14.
    Block b = MakeBlock();
    b.jelly->MoveToMerge(axis, 0.25f);
    EXPECT_EQ(b.axis(), Vec4(axis, 0.0f));
    const float ramp[] = {0.0f, 0.625f, 1.25f, 1.875f};  // 2 x curve(frame / 32 / 0.1)
    for (int frame = 0; frame < 4; ++frame) {
        if (frame > 0) Frames(1);
        EXPECT_FLOAT_EQ(b.angle(), ramp[frame]) << "frame " << frame;
    }
    for (int frame = 4; frame <= 10; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(b.angle(), 1.875f) << "holding at frame " << frame;
    }
    for (int frame = 11; frame <= 13; ++frame) {
        Frames(1);
        // From the full lean of 2, not from the curve's last value, on the service's default ease.
        const float progress = static_cast<float>((frame - 10) * kFrame) / 0.1f;
        EXPECT_FLOAT_EQ(b.angle(), 2.0f - 2.0f * engine::Evaluate(engine::kDefaultEase, progress))
            << "relaxing at frame " << frame;
    }
    EXPECT_EQ(runningTasks(), 1u);
    Frames(1);
    EXPECT_FLOAT_EQ(b.angle(), 0.0f) << "back at rest at frame 14";
    Frames(1);
    EXPECT_EQ(runningTasks(), 0u);
}

TEST_F(Jelly, MoveWithoutDurationHasNoHold) {
    Block b = MakeBlock();
    b.jelly->MoveToMerge(axis, 0.0f);
    Frames(4);  // the ramp ends and the relax tween is made in the same frame
    EXPECT_FLOAT_EQ(b.angle(), 1.875f);
    Frames(3);
    EXPECT_GT(b.angle(), 0.0f);
    EXPECT_LT(b.angle(), 1.875f);
    Frames(1);
    EXPECT_FLOAT_EQ(b.angle(), 0.0f) << "four frames of relax right after the ramp";
}

TEST_F(Jelly, RampWritesTheAxisOnceBeforeTheFirstAngle) {
    Block b = MakeBlock();
    b.jelly->MoveToMerge(axis, 0.25f);
    ASSERT_TRUE(b.body->drawnMaterial()->HasVector("_RotationAxis"));
    ASSERT_TRUE(b.body->drawnMaterial()->HasFloat("_Angle"));
    const Vec4 marker(9.0f);
    b.body->material().SetVector("_RotationAxis", marker);
    Frames(20);
    EXPECT_EQ(b.axis(), marker) << "never written again";
}

TEST_F(Jelly, DeactivationStopsTheTasksWhereTheyStandButNotTheRelaxTween) {
    Block waving = MakeBlock();
    Block holding = MakeBlock();
    Block relaxing = MakeBlock();
    waving.jelly->PlayMergeAnimation(0.25f, 1.0f);
    holding.jelly->MoveToMerge(axis, 0.25f);
    relaxing.jelly->MoveToMerge(axis, 0.25f);
    Frames(3);
    waving.object->SetActive(false);
    Frames(3);
    holding.object->SetActive(false);
    Frames(6);  // frame 12: the relax tween is under way
    relaxing.object->SetActive(false);
    Frames(2);
    waving.object->SetActive(true);
    holding.object->SetActive(true);
    Frames(10);
    EXPECT_FLOAT_EQ(waving.offset().y, 0.25f) << "stopped after frame 3";
    EXPECT_FLOAT_EQ(holding.angle(), 1.875f) << "stopped in the hold: no spring back";
    EXPECT_FLOAT_EQ(relaxing.angle(), 0.0f) << "the pooled block still springs back";
    EXPECT_EQ(runningTasks(), 0u);
}

TEST_F(Jelly, ADestroyedBodyEndsTheWritesQuietly) {
    Block b = MakeBlock();
    b.jelly->MoveToMerge(axis, 0.0f);
    b.jelly->PlayMergeAnimation(0.25f, 1.0f);
    Frames(5);
    scene.DestroyImmediate(b.body->gameObject());
    Frames(10);
    EXPECT_EQ(runningTasks(), 0u);
}

}  // namespace
