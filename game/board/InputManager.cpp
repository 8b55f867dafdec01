// The tap test, once per frame. A hit that stands for no tile is ignored.
#include "game/board/InputManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"
#include "game/board/Block.h"
#include "game/board/BoardHaptics.h"
#include "game/board/BoardHost.h"
#include "game/board/Tile.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"

namespace game {

void InputManager::Start() { _camera = engine::Ref<engine::Camera>(engine::Camera::main(scene())); }

void InputManager::Update() {
    engine::Scene& s = scene();
    if (!s.input().GetPointerDown()) return;
    BoardHost* host = FindBoardHost(s);
    if (!host || !host->isGameplayStarted() || host->playsRecordedTaps()) return;
    // A press on a button or a popup is the UI's, not the board's behind it.
    if (const auto* events = s.FindObjectOfType<engine::UIEventSystem>(); events && events->IsPointerOverUI()) return;
    if (!_camera) _camera = engine::Ref<engine::Camera>(engine::Camera::main(s));
    engine::Camera* camera = _camera.get();
    if (!camera) return;

    Tile* tile = TileUnder(s, *camera, s.input().pointerPosition(), mask);
    if (!tile || !host->TapAllowed(rules::Cell{tile->TileIndex().x, tile->TileIndex().y})) return;

    haptics::Light();
    Messenger<Tile*>::Broadcast(Message::OnBlocksMerge, tile);
}

Tile* InputManager::TileUnder(const engine::Scene& scene, const engine::Camera& camera, engine::Vec2 screenPoint,
                              engine::LayerMask mask) {
    const engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    // A block that counts for no tile does not stop the tap: what lies behind it may.
    Tile* first = nullptr;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(scene, ray, kRayLength, mask)) {
        const engine::GameObject* object = hit.object.get();
        Tile* tile = object ? TileOf(*object) : nullptr;
        if (!tile) continue;
        const Block* block = object->GetComponentInParent<Block>();
        const bool body = block && CrossesBody(ray, *block);
        if (first) {
            // Past a front block's back margin: the body behind it that shows there.
            if (body) return tile;
            continue;
        }
        first = tile;
        if (body) return tile;
        // Only the margin behind a body hides what the player sees; a press in the gap beside
        // one keeps to it, and one that meets no body at all keeps to the first cell.
        const bool behindBody = block && hit.point.z - block->transform().position().z > Block::kBodyHalfWidth;
        if (!behindBody) return tile;
    }
    return first;
}

bool InputManager::CrossesBody(const engine::Ray& ray, const Block& block) {
    const engine::Vec3 centre = block.transform().position();
    const engine::Vec3 low = centre - engine::Vec3(Block::kBodyHalfWidth, 0.0f, Block::kBodyHalfWidth);
    const engine::Vec3 high = centre + engine::Vec3(Block::kBodyHalfWidth, std::max(block.BodyTop(), 0.0f), Block::kBodyHalfWidth);
    // Slabs: the ray's span inside each pair of faces, and whether the three spans meet.
    float near = 0.0f, far = kRayLength;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        if (std::abs(d) < 1e-8f) {
            if (o < low[axis] || o > high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - o) / d, t1 = (high[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    return true;
}

Tile* InputManager::TileOf(const engine::GameObject& hit) {
    Block* block = hit.GetComponentInParent<Block>();
    if (!block) return hit.GetComponentInParent<Tile>();
    // A block is parented to the tile that takes it; the tile's data decides whether it holds
    // the block now.
    const engine::Transform* parent = block->transform().parent();
    Tile* tile = parent ? parent->gameObject().GetComponentInParent<Tile>() : nullptr;
    if (!tile || tile->GetBlock() != block || tile->IsTileEmpty()) return nullptr;
    return tile;
}

}  // namespace game
