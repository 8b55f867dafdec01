// A headless board for tests: a scene with the board built from its own templates, and helpers
// that lay out block values by hand.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/BoardFactory.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/connections/LinkManager.h"

namespace game::testing {

// values[column][row]; 0 leaves the tile empty without a block.
using Layout = std::vector<std::vector<int>>;

class BoardFixture : public ::testing::Test {
protected:
    void Build(BoardSettings settings = {}) {
        engine::Random::Shared().Seed(7);
        parts = BuildBoard(scene, settings);
    }

    Grid& grid() { return *parts.grid; }
    LinkManager& links() { return *parts.linkManager; }
    Tile& tile(int c, int r) { return *grid().TileAt(c, r); }
    Block* block(int c, int r) { return tile(c, r).GetBlock(); }

    Block& Place(int c, int r, int value) {
        Block* b = parts.spawner->GetBlock(tile(c, r).TilePosition());
        b->SetupBlock(value, false);
        tile(c, r).AttachBlock(*b);
        return *b;
    }

    void Fill(const Layout& values) {
        for (int c = 0; c < static_cast<int>(values.size()); ++c)
            for (int r = 0; r < static_cast<int>(values[c].size()); ++r)
                if (values[c][r] > 0) Place(c, r, values[c][r]);
    }

    // Every tile with the same value.
    void FillAll(int value) {
        const int n = grid().gridSize;
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) Place(c, r, value);
    }

    Layout Values() {
        const int n = grid().gridSize;
        Layout v(n, std::vector<int>(n, 0));
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) v[c][r] = tile(c, r).TileValue();
        return v;
    }

    void Step(double seconds, double dt = 1.0 / 60.0) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) scene.Step(dt);
    }

    engine::Scene scene;
    BoardParts parts;
};

}  // namespace game::testing
