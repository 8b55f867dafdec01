// One frame of the whole game scene (board, managers, screens, HUD) on a settled board, and
// the frames of merge turns started by taps through the camera and the tile colliders.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/flow/GameManager.h"
#include "game/scene/MainScene.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

class Game {
public:
    explicit Game(int size) {
        const auto data = std::filesystem::temp_directory_path() / ("wobbly-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        game::PrepareGame(WOBBLY_ASSETS_DIR, data);
        engine::Random::Shared().Seed(99);
        scene_.display().SetSize(1080, 1920);
        game::MainSceneSettings settings;
        settings.gridSize = size;
        parts_ = game::BuildMainScene(scene_, settings);
        Settle();
        parts_.gameManager->HideTutorial();
        Settle();
    }

    void Frame() { scene_.Step(kDt); }
    bool Busy() const { return scene_.StartsPending() || scene_.SystemsBusy() || parts_.grid->isBusy(); }
    void Settle() {
        while (Busy()) Frame();
    }
    game::Grid& grid() { return *parts_.grid; }

    // A frame with the pointer pressed on a tile that has an equal neighbour; false when none is
    // left (the round is lost), after starting the next round. Finding the tile and where its
    // block shows is the player's part, so it runs with the clock stopped: entered stopped.
    bool TapMergeable(benchmark::State& state) {
        const auto& tiles = grid().Tiles();
        const int n = static_cast<int>(tiles.size());
        for (int k = 0; k < n * n; ++k) {
            const int i = (cursor_ + k * 7919) % (n * n);
            game::Tile* t = tiles[i / n][i % n];
            if (!grid().IsTileMergable(*t)) continue;
            cursor_ = i + 1;
            const engine::Vec2 p = game::TileScreenPoint(scene_, *parts_.camera, *t);
            scene_.input().SetPointer(true, p);
            state.ResumeTiming();
            Frame();
            scene_.input().SetPointer(false, p);
            return true;
        }
        state.ResumeTiming();
        parts_.gameManager->StartLevel();
        return false;
    }

private:
    engine::Scene scene_;
    game::MainSceneParts parts_;
    int cursor_ = 0;
};

void BM_GameFrameIdle(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    for (auto _ : state) g.Frame();
}

// Every timed iteration is one frame of a running merge turn (its tap frame included): blocks
// and links sliding, the jelly, the refill and the link rebuild at its end.
void BM_GameFrameDuringMerge(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    long turns = 0;
    long frames = 0;
    for (auto _ : state) {
        if (g.grid().isBusy()) {
            g.Frame();
        } else {
            state.PauseTiming();
            g.Settle();
            if (g.TapMergeable(state)) ++turns;
        }
        ++frames;
    }
    state.counters["frames_per_turn"] = turns ? static_cast<double>(frames) / static_cast<double>(turns) : 0.0;
}

BENCHMARK(BM_GameFrameIdle)->Arg(5)->Arg(16)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameFrameDuringMerge)
    ->Arg(5)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
