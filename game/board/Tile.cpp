// Tile bookkeeping: the empty flag and the block reference change independently.
#include "game/board/Tile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/Block.h"
#include "game/board/Pooling.h"

namespace game {

void Tile::Init(engine::Vec3 newPosition, bool isTileEmpty) {
    _tilePosition = newPosition;
    _isTileEmpty = isTileEmpty;
}

void Tile::SetTileIndex(int col, int row) { _tileIndex = {col, row}; }

void Tile::AttachBlock(Block& block) {
    _attachedBlock = engine::Ref<Block>(block);
    _isTileEmpty = false;
    block.transform().SetParent(&transform(), true);
}

void Tile::DeattachBlock() {
    _attachedBlock.reset();
    _isTileEmpty = true;
}

void Tile::UpdateBlock(int value, int groupSize) {
    if (Block* block = GetBlock()) block->SetupBlock(value, true, groupSize);
}

void Tile::MergeBlock(Tile& tile, float delay) {
    // Set before the block check, so the tile turns empty even when it has no live block to send.
    _isTileEmpty = true;
    Block* block = GetBlock();
    if (!block) return;
    // The callback keeps its own reference to the block instead of asking this tile: AttachBlock
    // may put another block here before the move ends, and the departing one must be pooled.
    engine::Ref<Block> departing(*block);
    block->MoveWithDelay(tile.TilePosition(), delay, [departing] {
        if (Block* b = departing.get()) ReturnToPool(b->gameObject());
    });
}

int Tile::TileValue() const {
    // The empty flag is not consulted, so after MergeBlock this can still give the departing
    // block's value.
    const Block* block = GetBlock();
    return block ? block->value : -1;
}

}  // namespace game
