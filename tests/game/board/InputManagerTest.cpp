// Tap input: a ray from the camera through the pointer finds the tile and asks for a merge.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "game/board/BoardFixture.h"
#include "game/board/InputManager.h"

namespace game::testing {
namespace {

class InputManagerTest : public BoardFixture {
protected:
    void SetUp() override {
        StartRound({{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 5, 5, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
        engine::GameObject& eye = scene.CreateObject("Camera");
        // Steep, as the game looks at its board, so that each tile shows between the blocks.
        eye.transform().SetPosition({0.25f, 16.0f, -2.0f});
        eye.transform().LookAt({0.25f, 0.0f, 0.0f});
        camera = &eye.AddComponent<engine::Camera>();
        input = &AddInputManager(scene, parts);
        Messenger<Tile*>::AddListener(Message::OnBlocksMerge,
                                      Handler<void, Tile*>::Keyed(this, [this](Tile* tapped) { requests.push_back(tapped); }));
        scene.Step(dt);
        engine::Haptics::instance().Reset();
    }
    std::size_t LightPulses() {
        std::size_t n = 0;
        for (engine::HapticPulse p : engine::Haptics::instance().pulses()) n += p == engine::HapticPulse::Light;
        return n;
    }
    void TearDown() override {
        engine::Haptics::instance().Reset();
        Messenger<Tile*>::RemoveListener(Message::OnBlocksMerge, Handler<void, Tile*>::Keyed(this, [](Tile*) {}));
    }
    engine::Vec2 ScreenPointOf(engine::Vec3 world) { return engine::Vec2(camera->WorldToScreenPoint(world)); }
    void Press(engine::Vec2 at) {
        scene.input().SetPointer(true, at);
        scene.Step(dt);
    }
    void Release() {
        scene.input().SetPointer(false, scene.input().pointerPosition());
        scene.Step(dt);
    }

    engine::Camera* camera = nullptr;
    InputManager* input = nullptr;
    std::vector<Tile*> requests;
};

TEST_F(InputManagerTest, OnlyTheFrameOfThePressSendsTheTappedTile) {
    Press(ScreenPointOf(tile(2, 2).TilePosition()));
    ASSERT_EQ(requests, std::vector<Tile*>{&tile(2, 2)});
    EXPECT_EQ(LightPulses(), 1u);
    scene.Step(dt);  // still held
    Release();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(LightPulses(), 1u);
    EXPECT_TRUE(grid().isGridBlocked()) << "the board took the request";
}

TEST_F(InputManagerTest, NothingBeforeGameplayHasStarted) {
    host->started = false;
    Press(ScreenPointOf(tile(1, 3).TilePosition()));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(LightPulses(), 0u);
    EXPECT_FALSE(grid().isGridBlocked());
}

TEST_F(InputManagerTest, MissesAndOtherLayersSendNothing) {
    Press(ScreenPointOf({40.0f, 0.0f, 40.0f}));
    Release();
    EXPECT_TRUE(requests.empty());
    input->mask = engine::LayerMask::Of({20});
    Press(ScreenPointOf(tile(2, 2).TilePosition()));
    EXPECT_TRUE(requests.empty());
}

TEST_F(InputManagerTest, APressOnABlockSendsTheTileThatHoldsIt) {
    // The tall 5 at (2,2): its top face lies over the tile behind it, (2,3), on screen.
    const engine::Vec3 at = tile(2, 2).TilePosition();
    const float top = block(2, 2)->BodyTop();
    Press(ScreenPointOf(at + engine::Vec3{0.0f, top, 0.0f}));
    Release();
    Press(ScreenPointOf(at + engine::Vec3{0.0f, top * 0.5f, -Block::kBodyHalfWidth}));
    EXPECT_EQ(requests, (std::vector<Tile*>{&tile(2, 2), &tile(2, 2)})) << "top face, then front face";
}

TEST_F(InputManagerTest, ABlockCountsForTheTileItsDataNames) {
    // A block that starts to fall: the tile below takes it at once, before it has moved.
    Block* falling = block(1, 2);
    scene.DestroyImmediate(block(1, 1)->gameObject());
    tile(1, 1).DeattachBlock();
    tile(1, 2).DeattachBlock();
    tile(1, 1).AttachBlock(*falling);
    Press(ScreenPointOf(tile(1, 2).TilePosition() + engine::Vec3{0.0f, falling->BodyTop(), 0.0f}));
    EXPECT_EQ(requests, std::vector<Tile*>{&tile(1, 1)});
}

// A block that no tile holds (one merging away, or one let go) does not stop a tap: the tile
// under it takes the tap, as a tile does on an empty cell.
TEST_F(InputManagerTest, ABlockThatNoTileHoldsLetsTheTapThroughToTheTile) {
    Block* merging = block(3, 1);
    tile(3, 1).MergeBlock(tile(3, 0), 5.0f);  // after a long delay: it still stands in place
    Block* letGo = block(0, 3);
    tile(0, 3).DeattachBlock();
    scene.DestroyImmediate(block(4, 4)->gameObject());
    tile(4, 4).DeattachBlock();
    struct Case {
        const Block* block;
        engine::IVec2 cell;
    };
    for (const Case& k : {Case{merging, {3, 1}}, Case{letGo, {0, 3}}, Case{nullptr, {4, 4}}}) {
        requests.clear();
        const engine::Vec3 top = k.block ? k.block->transform().position() + engine::Vec3{0.0f, k.block->BodyTop(), 0.0f}
                                         : tile(k.cell.x, k.cell.y).TilePosition();
        Press(ScreenPointOf(top));
        Release();
        EXPECT_EQ(requests, std::vector<Tile*>{&tile(k.cell.x, k.cell.y)}) << k.cell.x << "," << k.cell.y;
    }
}

// Seen from the game's low angle, a block's face shows above the block in front of it, where
// the front block's box (its whole cell, wider than its body, to take presses in the gaps)
// still reaches. A finger there is on the block behind, and must get it: pressed on the lower
// band of the face it pointed at, a player's first tap of the guided round did nothing.
TEST_F(InputManagerTest, APressOnAFaceAboveTheBlockInFrontTakesTheBlockBehind) {
    const glm::vec3 centre = tile(2, 2).TilePosition();
    const float pitch = glm::radians(64.0f);
    camera->transform().SetPosition(centre + 9.0f * engine::Vec3{0.0f, std::sin(pitch), -std::cos(pitch)});
    camera->transform().LookAt(centre);
    struct Case {
        engine::IVec2 front, back;
    };
    // Low blocks before taller ones, and two tall ones of a height.
    for (const Case& k : {Case{{1, 1}, {1, 2}}, Case{{2, 2}, {2, 3}}, Case{{3, 3}, {3, 4}}}) {
        const Block& front = *block(k.front.x, k.front.y);
        const Block& back = *block(k.back.x, k.back.y);
        const engine::Vec3 eye = camera->transform().position();
        const float frontTop = front.BodyTop();
        const float bodyBack = front.transform().position().z + Block::kBodyHalfWidth;
        const float cellBack = front.transform().position().z + 0.5f;
        int pressed = 0;
        for (float h = 0.01f; h < back.BodyTop(); h += 0.01f) {
            const engine::Vec3 face = back.transform().position() + engine::Vec3{0.0f, h, -Block::kBodyHalfWidth + 1e-3f};
            // Where the sight line from the eye to that point of the face passes the front block.
            const auto heightAt = [&](float z) { return eye.y + (face.y - eye.y) * (z - eye.z) / (face.z - eye.z); };
            if (heightAt(bodyBack) <= frontTop + 0.01f || heightAt(cellBack) >= frontTop) continue;
            requests.clear();
            Press(ScreenPointOf(face));
            Release();
            EXPECT_EQ(requests, std::vector<Tile*>{&tile(k.back.x, k.back.y)}) << "face of " << k.back.x << "," << k.back.y
                                                                               << " at height " << h;
            ++pressed;
        }
        EXPECT_GT(pressed, 0) << "the face of " << k.back.x << "," << k.back.y << " shows over the margin of the block in front";
    }
}

TEST_F(InputManagerTest, ATapDuringATurnStillSendsAndTheBoardDropsIt) {
    Press(ScreenPointOf(tile(2, 2).TilePosition()));
    Release();
    Press(ScreenPointOf(tile(2, 3).TilePosition()));
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(LightPulses(), 2u) << "the dropped request still pulses";
    Settle();
    EXPECT_EQ(grid().score(), 5 * 2 * 2) << "only the first request merged";
}

}  // namespace
}  // namespace game::testing
