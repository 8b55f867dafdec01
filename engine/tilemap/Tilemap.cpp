// Cell storage and bounds bookkeeping of the tile map.
#include "engine/tilemap/Tilemap.h"

#include <algorithm>

namespace engine {

void Tilemap::SetCellBounds(BoundsInt bounds) {
    // A negative extent becomes zero, and a zero extent on any axis makes Contains reject every
    // cell, so all tiles are then erased.
    bounds.size = glm::max(bounds.size, IVec3(0));
    // Stored before the erase because the predicate tests against the new bounds_.
    bounds_ = bounds;
    std::erase_if(tiles_, [&](const auto& entry) {
        const auto& [x, y, z] = entry.first;
        return !bounds_.Contains(IVec3(x, y, z));
    });
}

void Tilemap::CompressBounds() {
    if (tiles_.empty()) {
        bounds_ = {};
        return;
    }
    IVec3 low(std::get<0>(tiles_.begin()->first), std::get<1>(tiles_.begin()->first),
              std::get<2>(tiles_.begin()->first));
    IVec3 high = low;
    for (const auto& [key, tile] : tiles_) {
        const IVec3 c(std::get<0>(key), std::get<1>(key), std::get<2>(key));
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    // high is the last cell that holds a tile while max() is exclusive, hence the extra one: tiles
    // at x 2 and 5 give size 4 and max 6.
    bounds_ = {low, high - low + IVec3(1)};
}

void Tilemap::Include(IVec3 cell) {
    // A box empty on any axis spans no cell, so its position must not be merged in.
    if (bounds_.size.x <= 0 || bounds_.size.y <= 0 || bounds_.size.z <= 0) {
        bounds_ = {cell, IVec3(1)};
        return;
    }
    const IVec3 low = glm::min(bounds_.min(), cell);
    const IVec3 high = glm::max(bounds_.max(), cell + IVec3(1));
    bounds_ = {low, high - low};
}

void Tilemap::SetTile(IVec3 cell, TilePtr tile) {
    if (!tile) {
        // Clearing a cell leaves the bounds as they are.
        tiles_.erase(KeyOf(cell));
        return;
    }
    tiles_[KeyOf(cell)] = std::move(tile);
    Include(cell);
}

const TileBase* Tilemap::GetTile(IVec3 cell) const {
    auto it = tiles_.find(KeyOf(cell));
    return it == tiles_.end() ? nullptr : it->second.get();
}

}  // namespace engine
