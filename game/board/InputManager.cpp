// The tap test, once per frame. A hit whose collider has no Tile on or above it is ignored.
#include "game/board/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"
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
    if (!host || !host->isGameplayStarted()) return;
    // A press on a button or a popup is the UI's, not the board's behind it.
    if (const auto* events = s.FindObjectOfType<engine::UIEventSystem>(); events && events->IsPointerOverUI()) return;
    if (!_camera) _camera = engine::Ref<engine::Camera>(engine::Camera::main(s));
    engine::Camera* camera = _camera.get();
    if (!camera) return;

    const engine::Ray ray = camera->ScreenPointToRay(s.input().pointerPosition());
    const auto hit = engine::Physics::Raycast(s, ray, kRayLength, mask);
    if (!hit) return;
    engine::GameObject* object = hit->object.get();
    Tile* tile = object ? object->GetComponentInParent<Tile>() : nullptr;
    if (!tile) return;

    haptics::Light();
    Messenger<Tile*>::Broadcast(Message::OnBlocksMerge, tile);
}

}  // namespace game
