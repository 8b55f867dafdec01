// Builds the board's tile matrix once, under the board's container.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace game {

class Tile;

// tiles[column][row]; the tiles live as long as the board.
using TileMatrix = std::vector<std::vector<Tile*>>;

class GridConstructor : public engine::Component {
public:
    TileMatrix InitGrid(int gridSize, float tileSize);

    // Its copies carry a Tile and the collider that taps hit.
    engine::TemplatePtr tileTemplate;
    engine::Ref<engine::Transform> gridContainer;
};

}  // namespace game
