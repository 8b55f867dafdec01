// Reading a tile map's tiles row by row, from the lowest row, each row from left to right.
#pragma once

#include <vector>

#include "engine/tilemap/Tilemap.h"

namespace game {

class TilemapExtensions {
public:
    // The tiles of type T within the cell bounds at depth 0, in row order.
    template <class T>
    static std::vector<const T*> GetTiles(const engine::Tilemap& tilemap) {
        std::vector<const T*> tiles;
        // The bounds are read afresh at every step, as a live property would be.
        for (int y = tilemap.cellBounds().position.y;
             y < tilemap.cellBounds().position.y + tilemap.cellBounds().size.y; ++y)
            for (int x = tilemap.cellBounds().position.x;
                 x < tilemap.cellBounds().position.x + tilemap.cellBounds().size.x; ++x)
                if (const T* tile = tilemap.GetTile<T>({x, y, 0})) tiles.push_back(tile);
        return tiles;
    }
    // The cells within the bounds at depth 0 that hold any tile.
    static int GetNumberOfTiles(const engine::Tilemap& tilemap);
};

}  // namespace game
