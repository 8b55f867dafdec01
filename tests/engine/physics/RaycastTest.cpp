// Ray casts through a camera at screen points: the nearest box in the mask and within reach.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

using engine::BoxCollider;
using engine::Camera;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

// Checks that a ray cast gives the nearest box that the layer mask admits and the reach covers.
// The Board tests share one path: a world point becomes a screen point, the camera turns that into
// a ray, and the physics query runs it against the scene's colliders. Because the ray is built
// from a point whose place is known, the box it must meet is known too. The later tests aim
// hand-made rays at boxes in scenes of their own, and the last one checks the mask's bits alone.
constexpr int kTileLayer = 8;
constexpr int kBlockLayer = 9;

// A 3 x 3 board of flat tiles at height 0 seen by a camera above and behind it, with one
// block standing on tile (1, 1).
struct Board : ::testing::Test {
    Board() {
        scene.display().SetSize(540, 960);
        GameObject& cam = scene.CreateObject("camera");
        cam.transform().SetPosition({1.0f, 9.0f, -5.0f});
        cam.transform().LookAt({1.0f, 0.0f, 1.0f});
        camera = &cam.AddComponent<Camera>();
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row) {
                GameObject& tile = scene.CreateObject("tile " + std::to_string(column) + "," + std::to_string(row));
                tile.SetLayer(kTileLayer);
                tile.transform().SetPosition({float(column), 0.0f, float(row)});
                // The collider's centre sits 0.05 below the object and it is 0.1 tall, so it spans
                // -0.1 to 0 and its top face is at height 0. A width of 0.95 on a spacing of 1
                // leaves gaps of 0.05.
                tile.AddComponent<BoxCollider>(Vec3(0.0f, -0.05f, 0.0f), Vec3(0.95f, 0.1f, 0.95f));
                tiles[column][row] = &tile;
            }
        // As a child of tile (1, 1) the block goes inactive with that tile. Its local offset of
        // 0.5 is half its height, which puts its foot on the tile's top.
        block = &scene.CreateObject("block", &tiles[1][1]->transform());
        block->SetLayer(kBlockLayer);
        block->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        block->AddComponent<BoxCollider>(Vec3(0.0f), Vec3(0.8f, 1.0f, 0.8f));
    }

    // The object hit by a tap at the screen point where world point p appears.
    GameObject* TapAt(Vec3 p, float maxDistance = 100.0f, LayerMask mask = LayerMask::Everything()) {
        // Going to the screen and back gives a ray that passes through p, so the result depends on
        // what stands between the camera and p.
        const Vec3 screen = camera->WorldToScreenPoint(p);
        auto hit = Physics::Raycast(scene, camera->ScreenPointToRay(Vec2(screen)), maxDistance, mask);
        return hit ? hit->object.get() : nullptr;
    }

    Scene scene;
    Camera* camera = nullptr;
    GameObject* tiles[3][3] = {};
    GameObject* block = nullptr;
};

TEST_F(Board, TapOnEachTileCentreHitsThatTile) {
    // Without the mask the block would take some of these taps: the ray towards (1, 0, 2) passes z
    // = 1.4, the block's far side, at a height of about 0.77, below its top at 1.
    const LayerMask tilesOnly = LayerMask::Of({kTileLayer});
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(TapAt({float(column), 0.0f, float(row)}, 100.0f, tilesOnly), tiles[column][row])
                << column << "," << row;
}

TEST_F(Board, NearestBoxInTheMaskWins) {
    const Vec3 centre{1.0f, 0.0f, 1.0f};  // tile (1, 1), hidden behind its block
    EXPECT_EQ(TapAt(centre), block) << "the block stands in front of its tile";
    EXPECT_EQ(TapAt(centre, 100.0f, LayerMask::Of({kTileLayer})), tiles[1][1]) << "the block's layer is masked out";
    EXPECT_EQ(TapAt(centre, 100.0f, LayerMask::Of({kBlockLayer})), block);
    EXPECT_EQ(TapAt(centre, 100.0f, LayerMask::Nothing()), nullptr);
}

TEST_F(Board, AllHitsComeNearestFirstWithinTheMaskAndReach) {
    const Vec3 screen = camera->WorldToScreenPoint({1.0f, 0.0f, 1.0f});
    const Ray ray = camera->ScreenPointToRay(Vec2(screen));
    const auto hits = Physics::RaycastAll(scene, ray, 100.0f);
    // The ray enters the block at z = 0.6 and height 0.6, then meets the tile's top at (1, 0, 1),
    // about 0.72 farther on. That gap is why a reach of 0.01 past the first hit leaves only the
    // block.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.get(), block);
    EXPECT_EQ(hits[1].object.get(), tiles[1][1]);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(Physics::RaycastAll(scene, ray, 100.0f, LayerMask::Of({kTileLayer})).size(), 1u);
    EXPECT_EQ(Physics::RaycastAll(scene, ray, hits[0].distance + 0.01f).size(), 1u);
}

TEST_F(Board, HitReportsPointDistanceAndCollider) {
    const Vec3 screen = camera->WorldToScreenPoint({2.0f, 0.0f, 0.0f});
    const Ray ray = camera->ScreenPointToRay(Vec2(screen));
    auto hit = Physics::Raycast(scene, ray, 100.0f, LayerMask::Of({kTileLayer}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), tiles[2][0]->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f) << "enters through the tile's top face";
    EXPECT_NEAR(hit->point.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, glm::distance(ray.origin, hit->point), 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
}

TEST_F(Board, DistanceLimitCutsOffFartherBoxes) {
    const Vec3 screen = camera->WorldToScreenPoint({0.0f, 0.0f, 2.0f});
    const Ray ray = camera->ScreenPointToRay(Vec2(screen));
    auto far = Physics::Raycast(scene, ray, 100.0f);
    ASSERT_TRUE(far);
    // The reach is moved 0.01 to either side of the known hit distance, so the limit itself
    // decides between a miss and a hit.
    EXPECT_FALSE(Physics::Raycast(scene, ray, far->distance - 0.01f));
    EXPECT_TRUE(Physics::Raycast(scene, ray, far->distance + 0.01f));
    EXPECT_FALSE(Physics::Raycast(scene, ray, -1.0f));
}

TEST_F(Board, InactiveObjectsAndDisabledCollidersAreNotHit) {
    const Vec3 centre{1.0f, 0.0f, 1.0f};  // tile (1, 1), hidden behind its block
    block->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(TapAt(centre), tiles[1][1]);
    block->GetComponent<BoxCollider>()->SetEnabled(true);
    tiles[1][1]->SetActive(false);  // takes its block with it
    EXPECT_EQ(TapAt(centre), nullptr);
}

TEST(Raycast, BoxesAreOrientedAndScaledWithTheirObject) {
    Scene scene;
    GameObject& box = scene.CreateObject("box");
    box.AddComponent<BoxCollider>();  // unit cube about the origin
    box.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), engine::kUp));
    // A ray down through (0.6, 0.6): inside the unrotated cube's corner, outside the turned one.
    const Ray down({0.6f, 5.0f, 0.6f}, {0.0f, -1.0f, 0.0f});
    EXPECT_FALSE(Physics::Raycast(scene, down));
    // x = 0.65 is past the unturned half width of 0.5 but within the half diagonal of 0.707, so
    // this hits only if the box turns with its object.
    const Ray downNearAxis({0.65f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    EXPECT_TRUE(Physics::Raycast(scene, downNearAxis)) << "the turned cube reaches 0.707 along x";

    // The turn is cleared first so that the scale of 4 acts along the world's x axis: the near
    // face is at -2, which is 8 from a start at -10.
    box.transform().SetRotation(engine::kIdentity);
    box.transform().SetLocalScale({4.0f, 1.0f, 1.0f});
    auto hit = Physics::Raycast(scene, Ray({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f) << "scaled to 4 wide, the face sits at x = -2";
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);

    box.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(Physics::Raycast(scene, Ray({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f})));
}

TEST(Raycast, RaysStartingInsideABoxOrWithoutDirectionHitNothing) {
    Scene scene;
    scene.CreateObject("box").AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::Raycast(scene, Ray({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f})));
    EXPECT_FALSE(Physics::Raycast(scene, Ray({-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f})));
}

// Both unit cubes sit at the origin with their top faces 4.5 below the ray's start, so distance
// cannot decide and the order of creation does.
TEST(Raycast, EquallyNearBoxesGiveTheFirstMade) {
    Scene scene;
    GameObject& first = scene.CreateObject("first");
    first.AddComponent<BoxCollider>();
    scene.CreateObject("second").AddComponent<BoxCollider>();
    auto hit = Physics::Raycast(scene, Ray({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &first);
}

// A box that follows a moving body is fitted when a ray or a reader asks, not on every frame.
TEST(Raycast, AFittedBoxTakesItsShapeWhenARayAsks) {
    Scene scene;
    BoxCollider& box = scene.CreateObject("box").AddComponent<BoxCollider>(Vec3(0.0f), Vec3(1.0f, 0.0f, 1.0f));
    float top = 2.0f;
    int fits = 0;
    // A centre of half of top and a height of top keep the foot at 0 and the upper face at top.
    // The fitter holds top and fits by reference, so both must live for as long as it is set.
    box.SetFitter([&](BoxCollider::Shape shape) {
        ++fits;
        shape.center.y = top * 0.5f;
        shape.size.y = top;
        return shape;
    });
    for (int i = 0; i < 10; ++i) scene.Step(1.0 / 60.0);
    EXPECT_EQ(fits, 0) << "nothing asked, so nothing was fitted";

    const Ray down({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    auto hit = Physics::Raycast(scene, down);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-5f);
    top = 3.5f;
    hit = Physics::Raycast(scene, down);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-5f) << "the ray meets the body where it stands now";
    EXPECT_NEAR(box.size().y, 3.5f, 1e-6f);

    box.SetFitter({});
    // Were the fitter still set, this change would make the height read 1.
    top = 1.0f;
    EXPECT_NEAR(box.size().y, 3.5f, 1e-6f) << "without a fitter the box keeps its last shape";
}

TEST(LayerMask, LayersOutsideTheRangeAreInNoMask) {
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
    // Layers 0 and 3 set bits 0 and 3, which is 0b1001; 40 is out of range and is dropped, not
    // wrapped round to bit 8.
    EXPECT_EQ(LayerMask::Of({0, 3, 40}).value, 0b1001u);
}

}  // namespace
