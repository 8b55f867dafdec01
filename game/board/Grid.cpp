// The board's matrix, its neighbour queries, gravity and refill, and the link rebuild.
#include "game/board/Grid.h"

#include <deque>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/BoardSounds.h"
#include "game/board/BoardTuning.h"
#include "game/board/Tile.h"
#include "game/connections/LinkManager.h"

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

bool Grid::IsTileMergable(const Tile& tile) const {
    const int length = static_cast<int>(tiles.size());
    const engine::IVec2 at = tile.TileIndex();
    const int value = tile.TileValue();
    for (const engine::IVec2& d : checkDirections) {
        const int x = at.x + d.x;
        const int y = at.y + d.y;
        if (x < 0 || x >= length || y < 0 || y >= length) continue;
        if (At(x, y)->TileValue() == value) return true;
    }
    return false;
}

std::vector<Tile*> Grid::CheckNeigbors(const Tile& tile) const {
    std::vector<Tile*> found;
    const int length = static_cast<int>(tiles.size());
    const engine::IVec2 at = tile.TileIndex();
    const int value = tile.TileValue();
    for (const engine::IVec2& d : checkDirections) {
        const int x = at.x + d.x;
        const int y = at.y + d.y;
        if (x < 0 || x >= length || y < 0 || y >= length) continue;
        Tile* neighbour = At(x, y);
        if (neighbour->TileValue() == value) found.push_back(neighbour);
    }
    return found;
}

// ---- gravity and refill ----------------------------------------------------------------------

Block* Grid::SpawnNewBlock(engine::Vec3 position) {
    BlockSpawner* spawner = blockSpawner.get();
    if (!spawner) {
        engine::Log::Error("Grid: no block spawner.");
        return nullptr;
    }
    return _spawnGoldBlock ? spawner->GetGoldBlock(position) : spawner->GetBlock(position);
}

std::pair<int, int> Grid::GetDistance(int columnIndex, int tileIndex, bool isColumnCheck) const {
    int count = 0;
    int i = tileIndex;
    const int length = static_cast<int>(tiles.size());
    if (columnIndex < 0 || columnIndex >= length) return {0, tileIndex};
    while (i - 1 >= 0 && i - 1 < length) {
        const Tile* below = isColumnCheck ? At(columnIndex, i - 1) : At(i - 1, columnIndex);
        if (!below->IsTileEmpty()) break;
        ++count;
        --i;
    }
    return {count, i};
}

float Grid::UpdateColumnGravity(int columnIndex) {
    const int rows = static_cast<int>(tiles.size());
    std::deque<Tile*> queue;
    for (int r = 0; r < rows; ++r)
        if (At(columnIndex, r)->IsTileEmpty()) queue.push_back(At(columnIndex, r));
    if (queue.empty()) return 0.0f;

    const float t = MovementTime();
    const engine::Vec3 entry =
        At(columnIndex, rows - 1)->TilePosition() + engine::Vec3{0.0f, 0.0f, 1.0f} * static_cast<float>(gridSize * 2);
    float delay = 0.0f;
    while (!queue.empty()) {
        Tile* e = queue.front();
        queue.pop_front();
        Tile* src = nullptr;
        for (int r = e->TileIndex().y + 1; r < rows && !src; ++r)
            if (!At(columnIndex, r)->IsTileEmpty()) src = At(columnIndex, r);
        if (src) {
            Block* b = src->GetBlock();
            src->DeattachBlock();
            queue.push_back(src);
            if (b) {
                e->AttachBlock(*b);
                Fall(*b, e->TilePosition(), delay);
            }
        } else if (Block* b = SpawnNewBlock(entry)) {
            b->MoveWithDelay(e->TilePosition(), Direction(e->TilePosition(), entry), delay);
            sounds::Landing(scene(), delay + t);
            e->AttachBlock(*b);
        }
        delay += t;
    }
    return delay + 0.1f;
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

float Grid::CompactTiles() {
    const int n = static_cast<int>(tiles.size());
    const float t = MovementTime();
    float delay = 0.0f;
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            Tile* tile = At(c, r);
            if (tile->IsTileEmpty()) continue;
            const auto [down, downIndex] = GetDistance(c, r, true);
            const auto [left, leftIndex] = GetDistance(r, c, false);
            if (down == 0 && left == 0) continue;
            Tile* target = nullptr;
            if (down == 0)
                target = At(leftIndex, r);
            else if (left == 0)
                target = At(c, downIndex);
            else if (down < left)
                target = At(leftIndex, r);
            else
                target = At(c, downIndex);
            Block* b = tile->GetBlock();
            tile->DeattachBlock();
            if (!b) continue;
            target->AttachBlock(*b);
            delay += t;
            Fall(*b, target->TilePosition(), delay);
        }
    }
    return delay;
}

float Grid::EnterNewBlocks() {
    const int n = static_cast<int>(tiles.size());
    const float t = MovementTime();
    float delay = 0.0f;
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            Tile* tile = At(c, r);
            if (!tile->IsTileEmpty()) continue;
            const int up = GetDistance(c, n - 1, true).first;
            const int side = GetDistance(r, n - 1, false).first;
            const bool fromRight = up == 0 || (side != 0 && up < side);
            const engine::Vec3 entry = fromRight ? At(n - 1, r)->TilePosition() + engine::Vec3{1.0f, 0.0f, 0.0f} * 10.0f
                                                 : At(c, n - 1)->TilePosition() + engine::Vec3{0.0f, 0.0f, 1.0f} * 10.0f;
            Block* b = SpawnNewBlock(entry);
            if (!b) continue;
            delay += t;
            b->MoveWithDelay(tile->TilePosition(), Direction(tile->TilePosition(), entry), delay);
            sounds::Landing(scene(), delay + t);
            tile->AttachBlock(*b);
        }
    }
    return delay;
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
