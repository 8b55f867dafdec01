// The scripted tap's aim.
#include "game/board/TileScreenPoint.h"

#include "engine/render/Camera.h"
#include "game/board/Tile.h"

namespace game {

engine::Vec2 TileScreenPoint(const engine::Camera& camera, const Tile& tile) {
    return engine::Vec2(camera.WorldToScreenPoint(tile.TilePosition() - engine::Vec3(0.0f, 0.01f, 0.0f)));
}

}  // namespace game
