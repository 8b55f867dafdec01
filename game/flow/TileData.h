// The saved form of one board tile, as the player record keeps it between runs.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace game {

struct TileData {
    TileData(engine::Vec3 tilePosition_, bool isTileEmpty_, std::int32_t blockValue_, engine::IVec2 tileIndex_)
        : tilePosition(tilePosition_), isTileEmpty(isTileEmpty_), blockValue(blockValue_), tileIndex(tileIndex_) {}

    engine::Vec3 tilePosition;
    bool isTileEmpty;
    std::int32_t blockValue;
    engine::IVec2 tileIndex;

    bool operator==(const TileData& other) const {
        return tilePosition == other.tilePosition && isTileEmpty == other.isTileEmpty &&
               blockValue == other.blockValue && tileIndex == other.tileIndex;
    }
};

}  // namespace game
