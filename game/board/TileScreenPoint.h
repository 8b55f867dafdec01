// Where a finger lands to tap a tile, for the programs that press tiles by script: the tile's
// centre, a hair below its top, so that the ray through it meets this tile's collider and no
// neighbour's.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

class Tile;

engine::Vec2 TileScreenPoint(const engine::Camera& camera, const Tile& tile);

}  // namespace game
