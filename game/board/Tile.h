// One cell of the board: its fixed world position and index, its empty flag, and the block it
// references (a departing block stays referenced after a merge until a refill replaces it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Block;

class Tile : public engine::Component {
public:
    void Init(engine::Vec3 newPosition, bool isTileEmpty);
    void SetTileIndex(int col, int row);

    // References the block and re-parents it under this tile, keeping its world placement:
    // the block's own move brings it onto the cell.
    void AttachBlock(Block& block);
    void DeattachBlock();
    // The referenced block shows the value a merge raised it to (one above its old value, as
    // the rules decided), with the merge effect.
    // groupSize: how many blocks merged into it, which the burst grows with.
    void UpdateBlock(int value, int groupSize = 2);
    // Sends this tile's block into `tile` after `delay` seconds; the block goes back to the pool
    // when it arrives. This tile is empty from now on but keeps the reference.
    void MergeBlock(Tile& tile, float delay);

    engine::Vec3 TilePosition() const { return _tilePosition; }
    bool IsTileEmpty() const { return _isTileEmpty; }
    // The referenced block's value, or -1 when no (live) block is referenced.
    int TileValue() const;
    Block* GetBlock() const { return _attachedBlock.get(); }
    engine::IVec2 TileIndex() const { return _tileIndex; }

private:
    engine::Vec3 _tilePosition{0.0f};
    bool _isTileEmpty = true;
    engine::Ref<Block> _attachedBlock;
    engine::IVec2 _tileIndex{0, 0};
};

}  // namespace game
