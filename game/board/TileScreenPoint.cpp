// The scripted tap's aim.
#include "game/board/TileScreenPoint.h"

#include "game/board/TapAim.h"

namespace game {

engine::Vec2 TileScreenPoint(const engine::Scene& scene, const engine::Camera& camera, const Tile& tile) {
    // The argument of value_or is evaluated eagerly, so DrawnScreenPoint runs even when a tap
    // point is found.
    return TapScreenPoint(scene, camera, tile, TapMask(scene)).value_or(DrawnScreenPoint(camera, tile));
}

}  // namespace game
