// Two whole games in one process, stepped in turn: each keeps its own events, taps, screens,
// random draws and saved file, as two phones would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/services/PublisherAnalytics.h"
#include "frontends/headless/GameSession.h"
#include "game/board/Tile.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/scene/MainScene.h"

namespace frontends::headless {
namespace {

using Json = nlohmann::json;
using Board = std::vector<std::vector<int>>;

// A game with a data folder of its own, made the way the driver makes one.
struct Game {
    // Clears the folder first, so that a save left there by an earlier run cannot change the first
    // board. The preparing and the seeding come before the session is made, because its scene
    // starts out from them. The argument has been moved from, so the body uses the member.
    Game(std::filesystem::path dataFolder, std::uint32_t seed) : folder(std::move(dataFolder)) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            // For the scene made next, not for the other game's, which is alive already.
            engine::Scene::Scope defaults(nullptr);
            game::PrepareGame(WOBBLY_ASSETS_DIR, folder);
            engine::Random::Shared().Seed(seed);
        }
        session = std::make_unique<GameSession>(1.0 / 60.0, 1080, 1920, game::MainSceneSettings{});
    }
    ~Game() { std::filesystem::remove_all(folder); }

    // Runs one frame before asking Busy, then at most 60 * 60 more, a minute of game time at 1/60
    // s. A game still busy after that is left as it is, and the checks that follow have to notice.
    void Settle() {
        session->Frame();
        for (int i = 0; i < 60 * 60 && session->Busy(); ++i) session->Frame();
    }
    Json State() { return Json::parse(session->StateJson()); }
    Board Values() { return State().at("board").get<Board>(); }
    // Reads the file in the game's folder, not the running game, so it shows what was really
    // written.
    game::PlayerProgress Saved() const {
        return game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>(
            (folder / game::PlayerProgressHelper::kFileName).string());
    }

    std::filesystem::path folder;
    std::unique_ptr<GameSession> session;
};

// A tile with an equal neighbour, so that a tap on it merges.
std::pair<int, int> MergeableTile(const Board& b) {
    const int n = static_cast<int>(b.size());
    // Looking only at the next column and the next row is enough, as each pair of neighbours is
    // met from its lower side. The size checks come before the indexing and keep it on the board.
    // The first index is the column, as in Tap.
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            if ((c + 1 < n && b[c][r] == b[c + 1][r]) || (r + 1 < n && b[c][r] == b[c][r + 1])) return {c, r};
    // No equal neighbours anywhere; the tests assert that the column is not negative before they
    // tap.
    return {-1, -1};
}

class SideBySideGames : public ::testing::Test {
protected:
    // The process id keeps runs at the same time apart, and the name keeps the two games of one
    // run apart.
    static std::filesystem::path Folder(const char* name) {
        return std::filesystem::temp_directory_path() /
               ("wobbly-side-by-side-" + std::to_string(::getpid()) + "-" + name);
    }
    // Made one after the other, both with the same seed: the same first board.
    SideBySideGames() : a(Folder("a"), 11), b(Folder("b"), 11) {
        // Neither game is settled until both exist, so each runs its opening frames with the other
        // alive.
        a.Settle();
        b.Settle();
    }

    // Members are built in the order they are declared, so a is made before b.
    Game a;
    Game b;
};

TEST_F(SideBySideGames, EachFindsItsOwnManagersAndStartsItsOwnRound) {
    ASSERT_TRUE(a.session->parts().gameManager) << "the first game's manager must not be taken for a duplicate";
    ASSERT_TRUE(b.session->parts().gameManager) << "the second game's manager must not be taken for a duplicate";
    EXPECT_EQ(a.Values(), b.Values());
    {
        // While this scope lives, instance() answers for this game's scene. The braces end it
        // before the other game's scope begins.
        engine::Scene::Scope in(a.session->scene());
        EXPECT_EQ(&game::GameManager::instance(), a.session->parts().gameManager.get());
    }
    {
        engine::Scene::Scope in(b.session->scene());
        EXPECT_EQ(&game::GameManager::instance(), b.session->parts().gameManager.get());
    }

    ASSERT_EQ(b.session->Click("start"), "");
    // Both games are settled although only b was clicked, so a start event that leaked into a
    // would have time to show.
    a.Settle();
    b.Settle();
    EXPECT_EQ(a.State().at("screens"), Json::array({"Tutorial"})) << "the other game's start button started this round";
    EXPECT_EQ(b.State().at("screens"), Json::array({"Gameplay"}));
    EXPECT_FALSE(a.session->parts().gameManager->isGameplayStarted);
}

TEST_F(SideBySideGames, ATapMergesOnlyInItsOwnGameAndOnlyItsOwnListenersHearIt) {
    int heardInA = 0;
    int heardInB = 0;
    const auto countA = [&heardInA](game::Tile*) { ++heardInA; };
    const auto countB = [&heardInB](game::Tile*) { ++heardInB; };
    // The address of the counter serves as the handler's key, so the two handlers have different
    // keys.
    const auto listenA = game::Handler<void, game::Tile*>::Keyed(&heardInA, countA);
    const auto listenB = game::Handler<void, game::Tile*>::Keyed(&heardInB, countB);
    {
        // The listener is added while a's scene is current, which ties it to a's events.
        engine::Scene::Scope in(a.session->scene());
        game::Messenger<game::Tile*>::AddListener(game::Message::OnBlocksMerge, listenA);
    }
    {
        engine::Scene::Scope in(b.session->scene());
        game::Messenger<game::Tile*>::AddListener(game::Message::OnBlocksMerge, listenB);
    }
    ASSERT_EQ(a.session->Click("start"), "");
    ASSERT_EQ(b.session->Click("start"), "");
    a.Settle();
    b.Settle();

    const Board before = b.Values();
    const auto [c, r] = MergeableTile(a.Values());
    ASSERT_GE(c, 0);
    ASSERT_EQ(a.session->Tap(c, r), "");
    a.Settle();
    // Nothing was done to b, but it still runs here so that a merge event or a score from a could
    // turn up before the checks.
    b.Settle();

    EXPECT_EQ(heardInA, 1);
    EXPECT_EQ(heardInB, 0);
    EXPECT_GT(a.State().at("score").get<int>(), 0);
    EXPECT_EQ(b.State().at("score").get<int>(), 0);
    EXPECT_EQ(b.Values(), before);
    EXPECT_NE(a.Values(), before);

    // The same tap on the other game, at last: the same seed gives the same outcome there.
    ASSERT_EQ(b.session->Tap(c, r), "");
    b.Settle();
    // This holds only if the games draw from separate random streams; with a shared one, a's merge
    // would have used up numbers that b now needs.
    EXPECT_EQ(b.Values(), a.Values());
    EXPECT_EQ(heardInA, 1);
    EXPECT_EQ(heardInB, 1);
}

TEST_F(SideBySideGames, EachSavesIntoItsOwnFolderAndReportsToItsOwnLog) {
    ASSERT_EQ(a.session->Click("start"), "");
    a.Settle();
    const auto [c, r] = MergeableTile(a.Values());
    ASSERT_GE(c, 0);
    ASSERT_EQ(a.session->Tap(c, r), "");
    a.Settle();
    // Read before the quit, to be compared with what the quit writes to the file.
    const int scoreA = a.State().at("score").get<int>();
    ASSERT_GT(scoreA, 0);

    a.session->Quit();
    b.session->Quit();
    EXPECT_EQ(a.Saved().currentScore, scoreA);
    // No round was started in b, so any other score in its file would have come from a.
    EXPECT_EQ(b.Saved().currentScore, 0);

    // The folder and the analytics below are looked up through the current scene, so a's has to be
    // current.
    engine::Scene::Scope in(a.session->scene());
    EXPECT_EQ(engine::DataFolder::Path(), a.folder);
    EXPECT_EQ(engine::PublisherAnalytics::instance().logPath().parent_path(), a.folder);
    // Both games have quit by now but only a was started, so a second report here would mean an
    // event was counted twice or came from elsewhere.
    EXPECT_EQ(engine::PublisherAnalytics::instance().reports().size(), 1u) << "only this game's game-started report";
}

}  // namespace
}  // namespace frontends::headless
