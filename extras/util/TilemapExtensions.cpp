// Counting a tile map's occupied cells with the same walk GetTiles makes.
#include "extras/util/TilemapExtensions.h"

namespace game {

int TilemapExtensions::GetNumberOfTiles(const engine::Tilemap& tilemap) {
    return static_cast<int>(GetTiles<engine::TileBase>(tilemap).size());
}

}  // namespace game
