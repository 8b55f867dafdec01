// One merge turn with its refill and link rebuild on boards of 5 x 5 to 64 x 64 tiles:
// the board's own code, headless, stepping the scene with a fixed time step until the turn and
// everything it scheduled (moves, link slides and sinks, delayed calls) have ended.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/board/BoardFactory.h"
#include "game/board/BoardHost.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/config/GameplayConfiguration.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/PlayerProgress.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct BenchHost : engine::Component, game::BoardHost {
    game::PlayerProgress& Progress() override { return progress; }
    game::rules::Board& Board() override { return board; }
    bool useTwoSidedGravity() const override { return false; }
    bool isGameplayStarted() const override { return true; }
    void OnLevelDone(bool) override {}
    game::PlayerProgress progress;
    game::rules::Board board;
};

std::shared_ptr<const game::GameplayConfiguration> Tuning() {
    auto config = std::make_shared<game::GameplayConfiguration>();
    for (int i = 0; i < 10; ++i) config->blockColors.push_back(engine::Color{0.1f * static_cast<float>(i), 0.5f, 0.5f, 1});
    config->blockMovementTime = 0.12f;
    config->scoreModifier = 5;
    config->sizeForPerfect = 5;
    config->winScreenShowDelay = 1.0f;
    config->minSpawnValue = 1;
    config->maxSpawnValue = 5;
    config->scorePerLevel = 500;
    return config;
}

class Board {
public:
    explicit Board(int size) {
        game::GameplayConfiguration::SetInstance(Tuning());
        engine::Random::Shared().Seed(1234);
        parts_ = game::BuildBoard(scene_, {.gridSize = size});
        scene_.CreateObject("Host").AddComponent<BenchHost>();
        Reset();
    }
    ~Board() { game::GameplayConfiguration::SetInstance(nullptr); }

    game::Grid& grid() { return *parts_.grid; }

    void Reset() {
        game::Messenger<>::Broadcast(game::Message::OnGridReset);
        Settle();
    }
    // Frames until the turn and all it scheduled have ended.
    int Settle() {
        int frames = 0;
        do {
            scene_.Step(kDt);
            ++frames;
        } while (grid().isBusy() || scene_.SystemsBusy());
        return frames;
    }
    // A tile with an equal neighbour, scanning from a moving start so turns spread over the board.
    game::Tile* NextMergeable() {
        const auto& tiles = grid().Tiles();
        const int n = static_cast<int>(tiles.size());
        for (int k = 0; k < n * n; ++k) {
            const int i = (cursor_ + k * 7919) % (n * n);
            game::Tile* t = tiles[i / n][i % n];
            if (grid().IsTileMergable(*t)) {
                cursor_ = i + 1;
                return t;
            }
        }
        return nullptr;
    }

private:
    engine::Scene scene_;
    game::BoardParts parts_;
    int cursor_ = 0;
};

void BM_MergeTurn(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    long frames = 0;
    long turns = 0;
    for (auto _ : state) {
        game::Tile* tile = board.NextMergeable();
        if (!tile || board.grid().isGridBlocked()) {
            state.PauseTiming();
            board.Reset();
            tile = board.NextMergeable();
            state.ResumeTiming();
            if (!tile) continue;
        }
        board.grid().UpdateGrid(tile);
        frames += board.Settle();
        ++turns;
    }
    state.counters["frames_per_turn"] = turns ? static_cast<double>(frames) / static_cast<double>(turns) : 0.0;
    // Seconds of work per tile of the board, for comparing sizes: it should stay flat.
    const double tiles = static_cast<double>(state.range(0) * state.range(0));
    state.counters["per_tile"] = benchmark::Counter(static_cast<double>(turns) * tiles,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds of work per frame of the turn.
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MergeTurn)->Arg(5)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
