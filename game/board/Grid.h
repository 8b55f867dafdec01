// The board: owns the tile matrix and everything that happens on it — neighbour queries, the
// merge turn, gravity and refill with the link rebuild and the end-of-round test, and the
// board's reset, load and save.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/GridConstructor.h"

namespace game {

class Block;
class BlockSpawner;
class LinkManager;
class Tile;

class Grid : public engine::Component {
public:
    // The winning block value, which gold blocks also carry.
    static constexpr int kWinValue = 10;

    // Neighbour queries, scanning left, right, down, up.
    bool IsTileMergable(const Tile& tile) const;
    std::vector<Tile*> CheckNeigbors(const Tile& tile) const;

    // Gravity and refill.
    float UpdateColumnGravity(int columnIndex);
    std::pair<int, int> GetDistance(int columnIndex, int tileIndex, bool isColumnCheck) const;
    // The two steps of the two-sided refill; each schedules its moves and returns the delay of
    // its last one.
    float CompactTiles();
    float EnterNewBlocks();
    void UpdateConnections();
    void CheckMergableTiles();

    // Reading the board's state.
    int score() const { return _score; }
    bool isGridBlocked() const { return _isGridBlocked; }
    bool spawnGoldBlock() const { return _spawnGoldBlock; }
    const TileMatrix& Tiles() const { return tiles; }
    // The tile at (column, row), or nullptr outside the matrix.
    Tile* TileAt(int column, int row) const;

    engine::Ref<GridConstructor> gridConstructor;
    engine::Ref<BlockSpawner> blockSpawner;
    engine::Ref<LinkManager> linkManager;
    int gridSize = 5;
    float tileSize = 1.0f;

protected:
    void Awake() override;

private:
    // Builds the matrix once; later calls do nothing.
    void EnsureMatrix();
    Block* SpawnNewBlock(engine::Vec3 position);
    // A block's move to a lower tile: its links vanish when it starts to fall.
    void Fall(Block& block, engine::Vec3 target, float delay);
    // The duration of one block move and the step between moves.
    static float MovementTime();
    Tile* At(int column, int row) const { return tiles[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]; }

    int _score = 0;
    bool _spawnGoldBlock = false;
    bool _isGridBlocked = false;
    std::array<engine::IVec2, 4> checkDirections{engine::IVec2{-1, 0}, engine::IVec2{1, 0}, engine::IVec2{0, -1},
                                                 engine::IVec2{0, 1}};
    TileMatrix tiles;
    bool matrixBuilt_ = false;
};

}  // namespace game
