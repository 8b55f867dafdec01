// Child listing and destruction, the tile map walk, and the delayed call owned by a component.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/tilemap/Tilemap.h"
#include "extras/util/ComponentExtensions.h"
#include "extras/util/TilemapExtensions.h"
#include "extras/util/TransformEx.h"
#include "game/util/TransformExtensions.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;

// Exercises helpers that list or destroy children, walk a tile map and delay a call, each in its
// own scene. This tree serves the transform tests: a parent with A and B, A1 below A, and B
// inactive, so that both depth and activity can affect a result. Changes made at the end of a
// frame show only after the scene is stepped, and the tests check on both sides of that step.
struct Tree {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& a = scene.CreateObject("A", &parent.transform());
    GameObject& a1 = scene.CreateObject("A1", &a.transform());
    GameObject& b = scene.CreateObject("B", &parent.transform());
    Tree() { b.SetActive(false); }
};

TEST(TransformExtensions, FirstLevelChildrenInSiblingOrder) {
    Tree tree;
    using game::TransformExtensions;
    EXPECT_EQ(TransformExtensions::Kelo_GetFirstLevelChildren(tree.parent.transform(), true),
              (std::vector<Transform*>{&tree.a.transform(), &tree.b.transform()}));
    EXPECT_EQ(TransformExtensions::Kelo_GetFirstLevelChildren(tree.parent.transform(), false),
              (std::vector<Transform*>{&tree.a.transform()}));
    // A's own flag is still on, but an inactive parent makes it inactive in the hierarchy, so it
    // drops out as well.
    tree.parent.SetActive(false);
    EXPECT_TRUE(TransformExtensions::Kelo_GetFirstLevelChildren(tree.parent.transform(), false).empty());
}

TEST(TransformEx, DeferredDestroyKeepsChildrenUntilTheFrameEnds) {
    Tree tree;
    Transform& returned = game::TransformEx::Kelo_DestroyAllChildren(tree.parent.transform());
    EXPECT_EQ(&returned, &tree.parent.transform());
    // Destruction is only scheduled at this point. Code that runs in the same frame still sees
    // both children.
    EXPECT_EQ(tree.parent.transform().childCount(), 2);
    tree.scene.Step(0.016);
    EXPECT_EQ(tree.parent.transform().childCount(), 0);
    EXPECT_EQ(tree.scene.objectCount(), 1u) << "grandchildren go with their parents";
}

TEST(TransformEx, ImmediateDestroyRemovesChildrenAtOnce) {
    Tree tree;
    // Taken beforehand, since the tree's plain reference to A1 can no longer be used once the
    // object is gone.
    engine::Ref<GameObject> a1(tree.a1);
    game::TransformEx::Kelo_DestroyImmediateAllChildren(tree.parent.transform());
    EXPECT_EQ(tree.parent.transform().childCount(), 0);
    EXPECT_FALSE(a1);
}

TEST(TilemapExtensions, TilesInRowOrderAndTheirCount) {
    Scene scene;
    auto& map = scene.CreateObject("map").AddComponent<engine::Tilemap>();
    // Origin and size: columns 0 to 2, rows 0 and 1, and depth 0 only.
    map.SetCellBounds({{0, 0, 0}, {3, 2, 1}});
    auto upperRight = std::make_shared<engine::Tile>("upperRight");
    auto lowerLeft = std::make_shared<engine::Tile>("lowerLeft");
    // Placed before the lower left tile but expected after it, so the order comes from the cell
    // and not from insertion.
    map.SetTile({2, 1, 0}, upperRight);
    map.SetTile({0, 0, 0}, lowerLeft);
    map.SetTile({1, 0, 1}, std::make_shared<engine::Tile>("deeper"));
    EXPECT_EQ(game::TilemapExtensions::GetTiles<engine::Tile>(map),
              (std::vector<const engine::Tile*>{lowerLeft.get(), upperRight.get()}));
    EXPECT_EQ(game::TilemapExtensions::GetNumberOfTiles(map), 2) << "only depth 0 is walked";
}

TEST(ComponentExtensions, InvokeWaitsGameTimeAndEndsWithItsOwner) {
    Scene scene;
    GameObject& owner = scene.CreateObject("owner");
    struct Plain : engine::Component {};
    auto& me = owner.AddComponent<Plain>();
    int calls = 0;
    game::ComponentExtensions::Invoke(me, [&] { ++calls; }, 0.5f);
    // Four steps make 0.4 s, short of the 0.5 asked for; the fifth reaches it.
    for (int i = 0; i < 4; ++i) scene.Step(0.1);
    EXPECT_EQ(calls, 0);
    scene.Step(0.1);
    EXPECT_EQ(calls, 1);

    // At half speed 0.5 s of game time takes ten steps of 0.1 instead of five.
    scene.time().SetTimeScale(0.5f);
    game::ComponentExtensions::Invoke(me, [&] { ++calls; }, 0.5f);
    for (int i = 0; i < 9; ++i) scene.Step(0.1);
    EXPECT_EQ(calls, 1) << "follows the time scale";
    scene.Step(0.1);
    EXPECT_EQ(calls, 2);

    // Would be due after four steps at this scale. Ten are run, so a call that survived would
    // surely have shown.
    game::ComponentExtensions::Invoke(me, [&] { ++calls; }, 0.2f);
    // Switching the owner back on at once does not bring the pending call back.
    owner.SetActive(false);
    owner.SetActive(true);
    for (int i = 0; i < 10; ++i) scene.Step(0.1);
    EXPECT_EQ(calls, 2) << "deactivating the owner drops the call";
}

}  // namespace
