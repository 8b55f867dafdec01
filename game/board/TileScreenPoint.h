// Where a finger lands to tap a tile, for the programs that press tiles by script (the desktop
// shell and the driver share it): where the tile's block shows, as a player would aim (TapAim),
// and where it is drawn when taller blocks in front hide it whole, which reaches the tile in
// front, as it would for a player.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

class Tile;

engine::Vec2 TileScreenPoint(const engine::Scene& scene, const engine::Camera& camera, const Tile& tile);

}  // namespace game
