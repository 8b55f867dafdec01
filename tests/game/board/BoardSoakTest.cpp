// A scripted player taps random tiles, also while blocks are still moving, for many turns:
// nothing crashes, every settled board is full and linked, and the pool stays bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/Random.h"
#include "engine/pool/ObjectPool.h"
#include "game/board/BoardFixture.h"
#include "game/board/BlockSpawner.h"

namespace game::testing {
namespace {

// Runs one scene through two passes, first with the host's two-sided flag off, then on. Each pass
// builds its own board and host, mixes taps with short runs of frames, and checks the board only
// once it has settled. Ended rounds arrive through the host's list, and a grid reset answers them.
class BoardSoakTest : public BoardFixture {};

TEST_F(BoardSoakTest, RandomTapsDuringAnimationsLeaveEveryBoardFullAndThePoolBounded) {
    for (const bool twoSided : {false, true}) {
        // The reset is broadcast inside StartRound, while the host still answers false for
        // two-sided gravity.
        HostStandIn& h = StartRound({});
        h.twoSided = twoSided;
        std::mt19937 player(twoSided ? 99u : 42u);
        auto& pool = scene.System<engine::ObjectPool>();
        std::size_t mostBlocks = 0;
        int rounds = 0;
        for (int tap = 0; tap < 1500; ++tap) {
            Tap(static_cast<int>(player() % 5), static_cast<int>(player() % 5));
            // 0 to 39 frames of 0.01 s stay below two move times of 0.2 s.
            const int frames = static_cast<int>(player() % 40);
            for (int f = 0; f < frames; ++f) scene.Step(dt);
            if (tap % 50 == 49 || !h.roundEnds.empty()) {
                Settle();
                for (int c = 0; c < 5; ++c)
                    for (int r = 0; r < 5; ++r) {
                        // A tile flagged empty can still reference its departed block, so flag,
                        // pointer and active state are checked separately.
                        ASSERT_FALSE(tile(c, r).IsTileEmpty()) << "tap " << tap;
                        ASSERT_NE(tile(c, r).GetBlock(), nullptr) << "tap " << tap;
                        ASSERT_TRUE(tile(c, r).GetBlock()->gameObject().activeSelf());
                    }
                // Exactly one stored connection per equal pair.
                std::size_t pairs = 0;
                for (int c = 0; c < 5; ++c)
                    for (int r = 0; r < 5; ++r) {
                        // Looking only right and up counts each pair once; 25 equal values give 20
                        // + 20 = 40.
                        if (c < 4 && tile(c, r).TileValue() == tile(c + 1, r).TileValue()) ++pairs;
                        if (r < 4 && tile(c, r).TileValue() == tile(c, r + 1).TileValue()) ++pairs;
                    }
                ASSERT_EQ(links().connectionCount(), pairs) << "tap " << tap;
                mostBlocks = std::max(mostBlocks, pool.liveCount(parts.spawner->blockTemplate));
                if (!h.roundEnds.empty()) {
                    // Cleared before the broadcast, because a reset can itself end a round at
                    // once.
                    h.roundEnds.clear();
                    ++rounds;
                    Messenger<>::Broadcast(Message::OnGridReset);
                }
            }
        }
        EXPECT_LE(mostBlocks, 60u) << "the pool reuses blocks instead of growing";
        EXPECT_LE(pool.liveCount(links().linkTemplate), 200u);
        EXPECT_GT(rounds + h.progress.Level, 0) << "the soak got somewhere";
        scene.DestroyImmediate(grid().gameObject());
        scene.DestroyImmediate(h.gameObject());
    }
}

}  // namespace
}  // namespace game::testing
