// The board's matrix, its neighbour queries, gravity and refill, and the link rebuild.
#include "game/board/Grid.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/BoardSounds.h"
#include "game/board/BoardTuning.h"
#include "game/board/Tile.h"
#include "game/connections/LinkManager.h"
#include "game/rules/Neighbours.h"

namespace game {

namespace {

engine::Vec3 Direction(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : engine::Vec3{0.0f};
}

}  // namespace

float Grid::MovementTime() { return tuning::BlockMovementTime(); }

// ---- matrix and neighbours -------------------------------------------------------------------

void Grid::Awake() { EnsureMatrix(); }

void Grid::EnsureMatrix() {
    if (matrixBuilt_) return;
    GridConstructor* constructor = gridConstructor.get();
    if (!constructor) {
        engine::Log::Error("Grid: no grid constructor; the board has no tiles.");
        return;
    }
    matrixBuilt_ = true;
    tiles = constructor->InitGrid(gridSize, tileSize);
}

Tile* Grid::TileAt(int column, int row) const {
    const int count = static_cast<int>(tiles.size());
    if (column < 0 || row < 0 || column >= count || row >= count) return nullptr;
    return At(column, row);
}

rules::Cell Grid::CellOf(const Tile& tile) { return rules::Cell{tile.TileIndex().x, tile.TileIndex().y}; }

int Grid::ValueAt(rules::Cell cell) const { return At(cell.column, cell.row)->TileValue(); }

// Both neighbour queries are the rules' scan over the tiles' values.
bool Grid::IsTileMergable(const Tile& tile) const {
    const int n = Count();
    return rules::HasEqualNeighbour(n, rules::CellIndex(n, CellOf(tile)),
                                    [this, n](int i) { return ValueAt(rules::CellAt(n, i)); });
}

std::vector<Tile*> Grid::CheckNeigbors(const Tile& tile) const {
    std::vector<Tile*> found;
    const int n = Count();
    rules::ForEachEqualNeighbour(
        n, rules::CellIndex(n, CellOf(tile)), [this, n](int i) { return ValueAt(rules::CellAt(n, i)); }, [&](int i) {
            found.push_back(TileOf(rules::CellAt(n, i)));
            return true;
        });
    return found;
}

// ---- gravity and refill ----------------------------------------------------------------------

Block* Grid::SpawnNewBlock(engine::Vec3 position, int value) {
    BlockSpawner* spawner = blockSpawner.get();
    if (!spawner) {
        engine::Log::Error("Grid: no block spawner.");
        return nullptr;
    }
    return _spawnGoldBlock ? spawner->GetGoldBlock(position) : spawner->GetBlockOfValue(position, value);
}

std::pair<int, int> Grid::GetDistance(int columnIndex, int tileIndex, bool isColumnCheck) const {
    return Snapshot().GetDistance(columnIndex, tileIndex, isColumnCheck);
}

float Grid::UpdateColumnGravity(int columnIndex) {
    if (columnIndex < 0 || columnIndex >= Count()) return 0.0f;
    rules::Board board = Snapshot();
    rules::RefillPlan plan;
    rules::SpawnDraw draw = Draws();
    const int steps = board.RefillColumn(columnIndex, draw, &plan);
    if (steps == 0) return 0.0f;
    const int rows = Count();
    const engine::Vec3 entry =
        At(columnIndex, rows - 1)->TilePosition() + engine::Vec3{0.0f, 0.0f, 1.0f} * static_cast<float>(gridSize * 2);
    return ShowMoves(plan, [entry](const rules::RefillMove&) { return entry; }) + MovementTime() + 0.1f;
}

float Grid::CompactTiles() {
    rules::Board board = Snapshot();
    rules::RefillPlan plan;
    board.CompactTiles(&plan);
    return ShowMoves(plan, nullptr);
}

float Grid::EnterNewBlocks() {
    rules::Board board = Snapshot();
    rules::RefillPlan plan;
    rules::SpawnDraw draw = Draws();
    board.EnterNewBlocks(draw, &plan);
    const int n = Count();
    return ShowMoves(plan, [this, n](const rules::RefillMove& m) {
        return m.side == rules::RefillMove::Side::Right
                   ? At(n - 1, m.to.row)->TilePosition() + engine::Vec3{1.0f, 0.0f, 0.0f} * 10.0f
                   : At(m.to.column, n - 1)->TilePosition() + engine::Vec3{0.0f, 0.0f, 1.0f} * 10.0f;
    });
}

// ---- what the rules decided, shown ---------------------------------------------------------

rules::Board Grid::Snapshot() const {
    const BlockSpawner* spawner = blockSpawner.get();
    const rules::SpawnRange range =
        spawner ? spawner->spawnRange() : rules::SpawnRange{tuning::MinSpawnValue(), tuning::MaxSpawnValue()};
    rules::Board board(Count(), range, tuning::ScoreModifier());
    board.setScore(_score);
    board.setSpawnGold(_spawnGoldBlock);
    for (int c = 0; c < Count(); ++c)
        for (int r = 0; r < Count(); ++r) {
            const Tile* tile = At(c, r);
            const rules::Cell cell{c, r};
            board.Place(cell, tile->TileValue());
            if (tile->IsTileEmpty()) board.Leave(cell);
        }
    return board;
}

rules::SpawnDraw Grid::Draws() const {
    if (BlockSpawner* spawner = blockSpawner.get()) return rules::SpawnDraw(spawner->Generator());
    return rules::SpawnDraw(engine::Random::Shared());
}

// Moves come in the order the rules scheduled them, each step one movement time after the one
// before; the delays add up one step at a time, as a clock would, so each lands on the frame
// it always did. Returns the delay of the last move.
float Grid::ShowMoves(const rules::RefillPlan& plan, const EntryPoint& entryOf) {
    const float t = MovementTime();
    float delay = 0.0f;
    int at = 0;
    for (const rules::RefillMove& move : plan.moves) {
        for (; at < move.step; ++at) delay += t;
        if (move.kind == rules::RefillMove::Kind::Fall)
            ShowFall(move, delay);
        else
            ShowEntry(move, entryOf(move), delay);
    }
    return delay;
}

void Grid::ShowFall(const rules::RefillMove& move, float delay) {
    Tile* from = At(move.from.column, move.from.row);
    Tile* to = At(move.to.column, move.to.row);
    Block* b = from->GetBlock();
    from->DeattachBlock();
    if (!b) return;
    to->AttachBlock(*b);
    Fall(*b, to->TilePosition(), delay);
}

void Grid::ShowEntry(const rules::RefillMove& move, engine::Vec3 entry, float delay) {
    Tile* tile = At(move.to.column, move.to.row);
    Block* b = SpawnNewBlock(entry, move.value);
    if (!b) return;
    b->MoveWithDelay(tile->TilePosition(), Direction(tile->TilePosition(), entry), delay);
    sounds::Landing(scene(), delay + MovementTime());
    tile->AttachBlock(*b);
}

void Grid::Fall(Block& block, engine::Vec3 target, float delay) {
    engine::Ref<LinkManager> links = linkManager;
    engine::Ref<Block> falling(block);
    block.MoveWithDelay(
        target, delay,
        [links, falling] {
            if (LinkManager* lm = links.get())
                if (Block* b = falling.get()) lm->RemoveAllConnectionsForBlock(b);
        },
        nullptr);
}

// ---- links -----------------------------------------------------------------------------------

void Grid::UpdateConnections() {
    LinkManager* lm = linkManager.get();
    if (!lm) return;
    const int n = static_cast<int>(tiles.size());
    std::vector<Block*> blocks;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            Tile* tile = At(i, j);
            Block* block = tile->GetBlock();
            // A tile without a block would match its block-less neighbours: no connection there.
            if (!block) continue;
            blocks.clear();
            for (Tile* neighbour : CheckNeigbors(*tile))
                if (Block* b = neighbour->GetBlock()) blocks.push_back(b);
            lm->AddConnections(block, blocks);
            for (Block* b : blocks) lm->AddConnection(block, b);
        }
    }
}

}  // namespace game
