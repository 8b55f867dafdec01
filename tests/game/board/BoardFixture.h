// A headless board for tests: a scene with the board built from its own templates, and helpers
// that lay out block values by hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/BoardFactory.h"
#include "game/board/Grid.h"
#include "game/board/BoardHost.h"
#include "game/board/Tile.h"
#include "game/config/GameplayConfiguration.h"
#include "game/connections/LinkManager.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/PlayerProgress.h"

namespace game::testing {

// values[column][row]; 0 leaves the tile empty without a block.
using Layout = std::vector<std::vector<int>>;

// Stands in for the game manager: the record, the refill choice and the round ends it hears.
struct HostStandIn : engine::Component, BoardHost {
    PlayerProgress& Progress() override { return progress; }
    rules::Board& Board() override { return board; }
    bool useTwoSidedGravity() const override { return twoSided; }
    bool isGameplayStarted() const override { return started; }
    void OnLevelDone(bool win) override {
        roundEnds.push_back(win);
        roundEndTimes.push_back(scene().time().time());
    }

    PlayerProgress progress;
    rules::Board board;
    bool twoSided = false;
    bool started = true;
    std::vector<bool> roundEnds;
    std::vector<double> roundEndTimes;
};

// A saved board of the layout, as the record keeps it (column first).
inline std::vector<TileData> SavedBoard(const Layout& values) {
    std::vector<TileData> saved;
    for (int c = 0; c < static_cast<int>(values.size()); ++c)
        for (int r = 0; r < static_cast<int>(values[c].size()); ++r)
            saved.emplace_back(engine::Vec3{0.0f}, values[c][r] <= 0, values[c][r], engine::IVec2{c, r});
    return saved;
}

// The tuning of the board's tests: the values of the timetables' own examples.
inline std::shared_ptr<const GameplayConfiguration> TestGameplay() {
    auto config = std::make_shared<GameplayConfiguration>();
    for (int i = 0; i < 10; ++i) config->blockColors.push_back(engine::Color{0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f});
    config->blockMovementTime = 0.2f;
    config->scoreModifier = 2;
    config->sizeForPerfect = 4;
    config->winScreenShowDelay = 1.0f;
    config->minSpawnValue = 1;
    config->maxSpawnValue = 4;
    config->scorePerLevel = 100;
    return config;
}

class BoardFixture : public ::testing::Test {
protected:
    BoardFixture() { GameplayConfiguration::SetInstance(TestGameplay()); }
    ~BoardFixture() override { GameplayConfiguration::SetInstance(nullptr); }

    void Build(BoardSettings settings = {}) {
        engine::Random::Shared().Seed(7);
        parts = BuildBoard(scene, settings);
    }

    // The board with a stand-in host, reset from the layout as a saved board with this score.
    HostStandIn& StartRound(const Layout& values, int score = 0, BoardSettings settings = {}) {
        Build(settings);
        host = &scene.CreateObject("Host").AddComponent<HostStandIn>();
        host->progress.currentScore = score;
        host->progress.tiles = SavedBoard(values);
        Messenger<>::Broadcast(Message::OnGridReset);
        return *host;
    }

    void Tap(int c, int r) { Messenger<Tile*>::Broadcast(Message::OnBlocksMerge, &tile(c, r)); }

    double Now() const { return scene.time().time(); }
    // Steps fixed frames until the scene's game time reaches the moment.
    void StepTo(double moment) {
        const long frames = std::lround((moment - scene.time().time()) / dt);
        for (long i = 0; i < frames; ++i) scene.Step(dt);
    }
    // Steps until no turn or refill runs and nothing is pending, at most limit seconds.
    void Settle(double limit = 120.0) {
        const double end = Now() + limit;
        scene.Step(dt);
        while ((grid().isBusy() || scene.SystemsBusy()) && Now() < end) scene.Step(dt);
    }

    Grid& grid() { return *parts.grid; }
    LinkManager& links() { return *parts.linkManager; }
    Tile& tile(int c, int r) { return *grid().TileAt(c, r); }
    Block* block(int c, int r) { return tile(c, r).GetBlock(); }

    // The stand-in host whose board value the board shows: made on first use, with an empty
    // board of the grid's size. A layout laid by hand goes into the value and onto the tiles.
    HostStandIn& StandIn() {
        if (!host) host = &scene.CreateObject("Host").AddComponent<HostStandIn>();
        const int n = grid().gridSize;
        if (host->board.size() != n) host->board = rules::Board(n, parts.spawner->spawnRange(), GameplayConfiguration::instance().scoreModifier);
        return *host;
    }

    Block& Place(int c, int r, int value) {
        StandIn().board.Place(rules::Cell{c, r}, value);
        Block* b = parts.spawner->GetBlock(tile(c, r).TilePosition());
        b->SetupBlock(value, false);
        tile(c, r).AttachBlock(*b);
        return *b;
    }

    // The cell loses its block, in the value and on its tile.
    void Vacate(int c, int r) {
        StandIn().board.Remove(rules::Cell{c, r});
        tile(c, r).DeattachBlock();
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

    void Step(double seconds) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) scene.Step(dt);
    }

    engine::Scene scene;
    BoardParts parts;
    HostStandIn* host = nullptr;
    double dt = 0.01;
};

}  // namespace game::testing
