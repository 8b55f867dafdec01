// Reuse, placement, scale restore and destroyed copies in the object pool.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pool/ObjectPool.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"

namespace {

using engine::GameObject;
using engine::ObjectPool;
using engine::Quat;
using engine::Scene;
using engine::Vec3;

// Checks that the pool hands a returned copy out again in the state its next owner expects, and
// not once it is destroyed or about to be. The tests spawn from one template, return or destroy
// the copy, run a frame where a pending destruction has to take effect, then compare pointers and
// the pooled and live counts. The counter on the template's root tells reuse from rebuilding: a
// reused copy has woken once but been enabled once per spawn.
struct Counter : engine::Component {
    int awakes = 0, enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

struct PoolTest : ::testing::Test {
    // The scene is declared first because members are built in order, and the pool and the tile
    // below are both taken from it.
    Scene scene;
    ObjectPool& pool = scene.System<ObjectPool>();
    engine::TemplatePtr block = engine::MakeTemplate(
        "Block", [](GameObject& root) { root.AddComponent<Counter>(); }, Vec3{0.5f, 0.5f, 0.5f});
    GameObject& tile = scene.CreateObject("tile");
    const Quat turned = glm::angleAxis(glm::radians(90.0f), engine::kUp);

    void Frame() { scene.Step(1.0 / 60.0); }
};

TEST_F(PoolTest, ReturnedCopyIsReusedPlacedUnderItsNewParentWithTheTemplateScale) {
    tile.transform().SetPosition(Vec3{10.0f, 0.0f, 0.0f});
    GameObject* first = pool.Spawn(block, Vec3{1.0f, 0.0f, 0.0f}, engine::kIdentity, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().localScale(), Vec3{0.5f});
    // Changes the scale as an owner might, so the 0.5 read after reuse shows that spawning puts
    // the template's scale back.
    first->transform().SetLocalScale(Vec3{0.1f, 0.5f, 0.5f});

    pool.Despawn(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.pooledCount(block), 1u);
    pool.Despawn(*first);  // a second return changes nothing
    EXPECT_EQ(pool.pooledCount(block), 1u);

    GameObject* second = pool.Spawn(block, Vec3{11.0f, 2.0f, 0.0f}, turned, &tile.transform());
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_EQ(second->transform().parent(), &tile.transform());
    EXPECT_EQ(second->transform().localScale(), Vec3{0.5f});
    // The requested place is in world space: under a tile at x = 10 the copy still reads x = 11,
    // not 21.
    EXPECT_NEAR(glm::distance(second->transform().position(), Vec3{11.0f, 2.0f, 0.0f}), 0.0f, 1e-5f);
    // A quaternion and its negative are the same turn, hence the absolute value.
    EXPECT_NEAR(glm::abs(glm::dot(second->transform().rotation(), turned)), 1.0f, 1e-5f);
    const Counter* c = second->GetComponent<Counter>();
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(pool.pooledCount(block), 0u);
    EXPECT_EQ(pool.liveCount(block), 1u);
}

TEST_F(PoolTest, PooledCopySurvivesTheParentItWasUsedUnder) {
    GameObject* copy = pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, &tile.transform());
    pool.Despawn(*copy);
    // A copy still parented to the tile would be destroyed with it, so the return must have taken
    // it out from under the tile.
    scene.Destroy(tile);
    Frame();
    EXPECT_EQ(pool.pooledCount(block), 1u);
    EXPECT_EQ(pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, nullptr), copy);
}

TEST_F(PoolTest, CopiesDestroyedInsteadOfReturnedAreForgotten) {
    GameObject* inUse = pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, &tile.transform());
    GameObject* pooled = pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, nullptr);
    // A raw pointer cannot tell whether its object still exists; this reference turns false once
    // the object is gone.
    engine::Ref<GameObject> pooledRef(*pooled);
    pool.Despawn(*pooled);
    scene.Destroy(*pooled);
    scene.Destroy(tile);  // takes the copy in use with it
    Frame();
    EXPECT_FALSE(pooledRef);
    EXPECT_EQ(pool.pooledCount(block), 0u);
    EXPECT_EQ(pool.liveCount(block), 0u);
    GameObject* fresh = pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->destroyed());
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(pool.liveCount(block), 1u);
    (void)inUse;
}

TEST_F(PoolTest, ACopyQueuedForDestructionIsNotHandedOutAgain) {
    // Returned, then destroyed at the end of the frame: handing it out in between would make
    // a live block vanish from under its new owner.
    GameObject* returned = pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, nullptr);
    pool.Despawn(*returned);
    scene.Destroy(*returned);
    GameObject* next = pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, returned);
    engine::Ref<GameObject> nextRef(*next);
    Frame();
    EXPECT_TRUE(nextRef);
}

TEST_F(PoolTest, BadRequestsAreRefusedWithAnErrorLine) {
    engine::Log::Capture capture;
    EXPECT_EQ(pool.Spawn(nullptr, Vec3{0.0f}, engine::kIdentity, nullptr), nullptr);
    EXPECT_TRUE(capture.ContainsError("cannot spawn"));
    pool.Despawn(tile);
    EXPECT_TRUE(capture.ContainsError("\"tile\" was not made by the pool"));
    EXPECT_TRUE(tile.activeSelf());
}

// Loops without end, so it finishes only when something else stops it. The counter behind steps
// must outlive the task.
engine::Task Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await engine::NextFrame();
    }
}

TEST_F(PoolTest, ReturningACopyStopsTheTasksOfItsComponents) {
    GameObject* copy = pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, nullptr);
    int steps = 0;
    engine::TaskHandle task = engine::StartTask(*copy->GetComponent<Counter>(), Forever(&steps));
    Frame();
    pool.Despawn(*copy);
    // Spawning again makes the same copy active, so a task that was only paused would carry on in
    // the next frame and take steps to 3.
    pool.Spawn(block, Vec3{0.0f}, engine::kIdentity, nullptr);
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(task.IsRunning());
}

}  // namespace
