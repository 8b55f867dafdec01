// The tap test, once per frame. A hit that stands for no tile is ignored.
#include "game/board/InputManager.h"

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
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(scene, ray, kRayLength, mask))
        if (const engine::GameObject* object = hit.object.get())
            if (Tile* tile = TileOf(*object)) return tile;
    return nullptr;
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
