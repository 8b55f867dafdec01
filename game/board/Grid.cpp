// The board's matrix, its neighbour queries, gravity and refill, and the link rebuild.
#include "game/board/Grid.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/BoardHost.h"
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

// Both neighbour queries ask the board value.
bool Grid::IsTileMergable(const Tile& tile) const {
    const rules::Board* board = Value();
    return board && board->IsMergable(CellOf(tile));
}

std::vector<Tile*> Grid::CheckNeigbors(const Tile& tile) const {
    std::vector<Tile*> found;
    const rules::Board* board = Value();
    if (!board) return found;
    std::array<rules::Cell, 4> cells;
    const int count = board->CheckNeigbors(CellOf(tile), cells);
    for (int i = 0; i < count; ++i) found.push_back(TileOf(cells[static_cast<std::size_t>(i)]));
    return found;
}

// ---- gravity and refill ----------------------------------------------------------------------

Block* Grid::SpawnNewBlock(engine::Vec3 position, int value) {
    BlockSpawner* spawner = blockSpawner.get();
    if (!spawner) {
        engine::Log::Error("Grid: no block spawner.");
        return nullptr;
    }
    return spawner->GetBlockOfValue(position, value);
}

std::pair<int, int> Grid::GetDistance(int columnIndex, int tileIndex, bool isColumnCheck) const {
    const rules::Board* board = Value();
    return board ? board->GetDistance(columnIndex, tileIndex, isColumnCheck) : std::pair<int, int>{0, tileIndex};
}

// The column's refill as the board plans it, shown; the board moves on with it.
float Grid::UpdateColumnGravity(int columnIndex) {
    rules::Board* board = MutableValue();
    if (!board || columnIndex < 0 || columnIndex >= Count()) return 0.0f;
    rules::RefillPlan plan;
    rules::SpawnDraw draw = Draws();
    board->RefillColumn(columnIndex, draw, &plan);
    return ShowColumn(columnIndex, plan.moves);
}

float Grid::ShowColumn(int columnIndex, std::span<const rules::RefillMove> moves) {
    if (moves.empty()) return 0.0f;
    const int rows = Count();
    const engine::Vec3 entry =
        At(columnIndex, rows - 1)->TilePosition() + engine::Vec3{0.0f, 0.0f, 1.0f} * static_cast<float>(gridSize * 2);
    return ShowMoves(moves, [entry](const rules::RefillMove&) { return entry; }) + MovementTime() + 0.1f;
}

float Grid::CompactTiles() {
    rules::Board* board = MutableValue();
    if (!board) return 0.0f;
    rules::RefillPlan plan;
    board->CompactTiles(&plan);
    return ShowMoves(plan.moves, nullptr);
}

float Grid::EnterNewBlocks() {
    rules::Board* board = MutableValue();
    if (!board) return 0.0f;
    rules::RefillPlan plan;
    rules::SpawnDraw draw = Draws();
    board->EnterNewBlocks(draw, &plan);
    return ShowEntries(plan.moves);
}

float Grid::ShowEntries(std::span<const rules::RefillMove> moves) {
    const int n = Count();
    return ShowMoves(moves, [this, n](const rules::RefillMove& m) {
        return m.side == rules::RefillMove::Side::Right
                   ? At(n - 1, m.to.row)->TilePosition() + engine::Vec3{1.0f, 0.0f, 0.0f} * 10.0f
                   : At(m.to.column, n - 1)->TilePosition() + engine::Vec3{0.0f, 0.0f, 1.0f} * 10.0f;
    });
}

// ---- what the rules decided, shown ---------------------------------------------------------

const rules::Board* Grid::Value() const {
    BoardHost* host = Host();
    return host ? &host->Board() : nullptr;
}

rules::Board* Grid::MutableValue() {
    BoardHost* host = Host();
    if (!host) return nullptr;
    rules::Board& board = host->Board();
    // The spawner's range is the round's (a difficulty or the daily board chose it).
    if (const BlockSpawner* spawner = blockSpawner.get()) board.setSpawn(spawner->spawnRange());
    return &board;
}

rules::Gravity Grid::CurrentGravity() const {
    const BoardHost* host = Host();
    return host && host->useTwoSidedGravity() ? rules::Gravity::TwoSided : rules::Gravity::Column;
}

rules::SpawnDraw Grid::Draws() const {
    if (BlockSpawner* spawner = blockSpawner.get()) return rules::SpawnDraw(spawner->Generator());
    return rules::SpawnDraw(engine::Random::Shared());
}

// Moves come in the order the rules scheduled them, each step one movement time after the one
// before; the delays add up one step at a time, as a clock would, so each lands on the frame
// it always did. Returns the delay of the last move.
float Grid::ShowMoves(std::span<const rules::RefillMove> moves, const EntryPoint& entryOf) {
    const float t = MovementTime();
    float delay = 0.0f;
    int at = 0;
    for (const rules::RefillMove& move : moves) {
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

// A block whose stored links are exactly its equal neighbours, all of them also such blocks,
// comes out of the rebuild as it went in (the same pairs, each under the link manager where
// its blocks rest), so only the tiles that differ go through the rebuild's steps, in its
// order: a turn that touches a few columns remakes their links, not the whole board's.
void Grid::UpdateConnections() {
    LinkManager* lm = linkManager.get();
    const rules::Board* board = Value();
    if (!lm || !board) return;
    const int n = static_cast<int>(tiles.size());
    const auto cells = static_cast<std::size_t>(n * n);
    auto index = [n](rules::Cell c) { return static_cast<std::size_t>(c.column * n + c.row); };
    // Each tile's block and its equal neighbours' tiles, read once.
    std::vector<Block*> blockAt(cells, nullptr);
    std::vector<std::array<rules::Cell, 4>> equal(cells);
    std::vector<std::uint8_t> equalCount(cells, 0);
    std::vector<std::uint8_t> step(cells, 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) blockAt[index({i, j})] = At(i, j)->GetBlock();
    std::vector<Block*> blocks;
    auto equalBlocks = [&](std::size_t at) -> const std::vector<Block*>& {
        blocks.clear();
        for (int k = 0; k < equalCount[at]; ++k)
            if (Block* b = blockAt[index(equal[at][static_cast<std::size_t>(k)])]) blocks.push_back(b);
        return blocks;
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const std::size_t at = index({i, j});
            // A tile without a block would match its block-less neighbours: no connection there.
            if (!blockAt[at]) continue;
            equalCount[at] = static_cast<std::uint8_t>(board->CheckNeigbors({i, j}, equal[at]));
            if (lm->StoresExactly(blockAt[at], equalBlocks(at))) continue;
            // The neighbours of a tile that changes lose their links to it in its step and take
            // them back in their own, so they go through the steps too.
            step[at] = 1;
            for (int k = 0; k < equalCount[at]; ++k) step[index(equal[at][static_cast<std::size_t>(k)])] = 1;
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const std::size_t at = index({i, j});
            if (!step[at] || !blockAt[at]) continue;
            const std::vector<Block*> to = equalBlocks(at);
            lm->AddConnections(blockAt[at], to);
            for (Block* b : to) lm->AddConnection(blockAt[at], b);
        }
    }
}

}  // namespace game
