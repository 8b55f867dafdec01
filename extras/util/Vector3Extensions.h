// Rounding world positions to integer cells, optionally holding a position on its previous cell
// until it has moved a margin past the half-way line.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Math.h"

namespace game {

class Vector3Extensions {
public:
    // Each component rounded to the nearest integer, halves to the even neighbour.
    static glm::ivec3 RoundVector3ToInt(engine::Vec3 v);
    // As RoundVector3ToInt, but x and z move to the next cell only once they are more than half
    // a cell plus minOffset away from prevTilePos.
    static glm::ivec3 RoundVector3ToIntWithMinOffset(engine::Vec3 v, glm::ivec3 prevTilePos, float minOffset);
};

}  // namespace game
