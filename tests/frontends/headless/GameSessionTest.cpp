// The game session's account of what keeps it busy, as a stuck settle reports it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Random.h"
#include "frontends/headless/GameSession.h"
#include "game/scene/MainScene.h"

namespace frontends::headless {
namespace {

TEST(GameSession, PendingWorkNamesTheTurnAndItsMovesWhileAMergeRuns) {
    const auto data = std::filesystem::temp_directory_path() / ("wobbly-session-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    game::PrepareGame(WOBBLY_ASSETS_DIR, data);
    engine::Random::Shared().Seed(3);
    GameSession s(1.0 / 60.0, 1080, 1920, game::MainSceneSettings{});
    const auto settle = [&s] {
        s.Frame();
        for (int i = 0; i < 36000 && s.Busy(); ++i) s.Frame();
    };
    settle();
    EXPECT_EQ(s.PendingWork(), "");
    ASSERT_EQ(s.Click("start"), "");
    settle();
    // (1, 1) merges three 1s on this seed's first board.
    ASSERT_EQ(s.Tap(1, 1), "");
    s.Frame();
    const std::string pending = s.PendingWork();
    EXPECT_NE(pending.find("task merge turn on Grid"), std::string::npos) << pending;
    EXPECT_NE(pending.find("tween block move"), std::string::npos) << pending;
    settle();
    EXPECT_EQ(s.PendingWork(), "");
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace frontends::headless
