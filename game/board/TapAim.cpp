// Aiming a scripted press: try points of what the tile shows until one reaches the tile.
#include "game/board/TapAim.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"
#include "game/board/Block.h"
#include "game/board/InputManager.h"
#include "game/board/Tile.h"

namespace game {

namespace {

// Points of the block's visible body, from its origin: the top face, then the front face (the
// side that faces the player, towards -z), each a little inside its edges.
std::vector<engine::Vec3> BodyPoints(float top) {
    const float in = Block::kBodyHalfWidth * 0.7f;
    const float front = -Block::kBodyHalfWidth;
    return {{0.0f, top, 0.0f},           {0.0f, top, -in},          {-in, top, 0.0f},
            {in, top, 0.0f},             {0.0f, top, in},           {0.0f, top - 0.1f, front},
            {0.0f, top * 0.75f, front},  {0.0f, top * 0.5f, front}, {0.0f, top * 0.25f, front}};
}

// Points of an empty tile's top, from its centre.
std::vector<engine::Vec3> TilePoints() {
    const float in = 0.3f;
    return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -in}, {-in, 0.0f, 0.0f}, {in, 0.0f, 0.0f}, {0.0f, 0.0f, in}};
}

engine::Vec2 OnScreen(const engine::Camera& camera, engine::Vec3 world) {
    return engine::Vec2(camera.WorldToScreenPoint(world));
}

}  // namespace

std::optional<engine::Vec2> TapScreenPoint(const engine::Scene& scene, const engine::Camera& camera, const Tile& tile,
                                           engine::LayerMask mask) {
    // The block where it is now, then the tile itself (which shows while its block is still on
    // the way).
    std::vector<engine::Vec3> points;
    if (const Block* block = tile.IsTileEmpty() ? nullptr : tile.GetBlock())
        for (const engine::Vec3& p : BodyPoints(block->BodyTop())) points.push_back(block->transform().position() + p);
    for (const engine::Vec3& p : TilePoints()) points.push_back(tile.TilePosition() + p);
    // A point that the UI covers would give the press to the UI: one that it leaves free comes
    // first, but a board under a popup is still in sight.
    const auto* events = scene.FindObjectOfType<engine::UIEventSystem>();
    std::optional<engine::Vec2> covered;
    for (const engine::Vec3& point : points) {
        const engine::Vec2 screen = OnScreen(camera, point);
        if (InputManager::TileUnder(scene, camera, screen, mask) != &tile) continue;
        if (!events || !events->RaycastTop(screen)) return screen;
        if (!covered) covered = screen;
    }
    return covered;
}

engine::LayerMask TapMask(const engine::Scene& scene) {
    const InputManager* input = scene.FindObjectOfType<InputManager>();
    return input ? input->mask : engine::LayerMask::Everything();
}

engine::Vec2 DrawnScreenPoint(const engine::Camera& camera, const Tile& tile) {
    if (const Block* block = tile.IsTileEmpty() ? nullptr : tile.GetBlock())
        return OnScreen(camera, block->transform().position() + engine::Vec3(0.0f, block->BodyTop(), 0.0f));
    return OnScreen(camera, tile.TilePosition());
}

}  // namespace game
