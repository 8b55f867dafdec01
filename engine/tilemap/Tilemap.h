// A grid of cells that hold shared tiles. Its cell bounds are the box of cells it spans: they
// grow to take in every tile set and shrink only when compressed, so empty cells inside the
// box are part of the map.
#pragma once

#include <map>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tilemap/TileBase.h"

namespace engine {

using IVec3 = glm::ivec3;

// A box of cells: position is its lowest corner, size its extent (zero size is empty).
struct BoundsInt {
    IVec3 position{0};
    IVec3 size{0};

    IVec3 min() const { return position; }
    IVec3 max() const { return position + size; }
    bool Contains(IVec3 cell) const {
        return cell.x >= position.x && cell.y >= position.y && cell.z >= position.z && cell.x < max().x &&
               cell.y < max().y && cell.z < max().z;
    }
    bool operator==(const BoundsInt&) const = default;
};

class Tilemap : public Component {
public:
    BoundsInt cellBounds() const { return bounds_; }
    // Makes the map span exactly these cells; tiles outside them are removed.
    void SetCellBounds(BoundsInt bounds);
    // Shrinks the bounds to the cells that hold tiles.
    void CompressBounds();

    // Puts tile at cell (none clears it), growing the bounds to include the cell.
    void SetTile(IVec3 cell, TilePtr tile);
    // The tile at cell, or nullptr.
    const TileBase* GetTile(IVec3 cell) const;
    // The tile at cell when it is of type T, or nullptr.
    template <class T>
    const T* GetTile(IVec3 cell) const {
        return dynamic_cast<const T*>(GetTile(cell));
    }
    bool HasTile(IVec3 cell) const { return GetTile(cell) != nullptr; }
    int tileCount() const { return static_cast<int>(tiles_.size()); }

private:
    using Key = std::tuple<int, int, int>;
    static Key KeyOf(IVec3 c) { return {c.x, c.y, c.z}; }
    void Include(IVec3 cell);

    std::map<Key, TilePtr> tiles_;
    BoundsInt bounds_;
};

}  // namespace engine
