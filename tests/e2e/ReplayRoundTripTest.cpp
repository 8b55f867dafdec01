// Replays through wobbly-cli: rounds played by the driver, each taken down as its replay code,
// watched again in another driver run end on the same board, score and result screen; a code
// that cannot be watched leaves the game and its saved file as they were.
#include <optional>
#include <string>
#include <vector>

#include "e2e/CliHarness.h"
#include "e2e/CliProcess.h"
#include "engine/io/Resources.h"
#include "game/flow/Replay.h"
#include "game/flow/ReplayRun.h"
#include "game/rules/ConfiguredRules.h"

namespace e2e {
namespace {

struct Config {
    const char* gravity;
    const char* difficulty;
    const char* seed;
};

class E2eReplayRoundTrip : public CliTest, public ::testing::WithParamInterface<Config> {};

// A player who sweeps the board cell by cell, 25 taps a sweep and 20 sweeps a round at most;
// many taps merge nothing, and most rounds end before the sweeps do.
constexpr int kSweeps = 20;
std::string Sweep(int sweep) {
    std::string script;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) script += "tap " + std::to_string((c + sweep) % 5) + " " + std::to_string(r) + "\nsettle\n";
    return script;
}

// What a round ends on, as the state line shows it. The best beside the result is the
// player's own, which a replay does not carry; a replay of a round that was still going ends
// on the result screen with the board as it was.
Json EndOf(const Json& state, bool ended) {
    Json end{{"board", state["board"]}, {"empty", state["empty"]}, {"score", state["score"]},
             {"links", state["links"]}, {"replay", state["replay"]}};
    if (ended) {
        end["state"] = state["state"];
        end["result"] = {{"level", state["result"]["level"]}, {"score", state["result"]["score"]}};
    }
    return end;
}

TEST_P(E2eReplayRoundTrip, RecordedRoundsReplayToTheSameEnd) {
    constexpr int kRounds = 125;
    const Config config = GetParam();
    // One driver plays on from each round's result screen to the next round, so that rounds
    // after a win start on its score; a round the sweeps leave going ends its driver there,
    // and the next round is a fresh record's in a new one.
    std::vector<Json> played;
    int driverRuns = 0;
    for (; played.size() < static_cast<std::size_t>(kRounds); ++driverRuns) {
        const std::string seed = std::to_string(std::stoi(config.seed) * 1000 + driverRuns);
        const auto err = base / ("played-err-" + std::to_string(driverRuns) + ".txt");
        CliProcess driver(WOBBLY_CLI_PATH,
                          {"--seed", seed, "--gravity", config.gravity, "--difficulty", config.difficulty, "--first-round", "off"},
                          err);
        ASSERT_TRUE(driver.running());
        driver.Send(kPlaying);
        while (played.size() < static_cast<std::size_t>(kRounds)) {
            std::optional<Json> end;
            bool over = false;
            for (int sweep = 0; sweep < kSweeps && !over; ++sweep) {
                driver.Send(Sweep(sweep));
                end = driver.State();
                ASSERT_TRUE(end.has_value()) << "round " << played.size() << ": " << ReadText(err);
                over = !(*end)["result"].is_null();
            }
            played.push_back(*end);
            if (!over) break;
            driver.Send("click next\nsettle\n");
        }
        ASSERT_EQ(driver.Finish(), 0) << ReadText(err);
    }

    std::string script = "settle\n";
    for (const Json& end : played) script += "replay " + end["replay"].get<std::string>() + "\nsettle\nstate\n";
    // Another seed and the other gravity: everything a replay plays comes from its code.
    const std::string other = std::string(config.gravity) == "column" ? "two-sided" : "column";
    const CliRun watched = Run(script, {"--seed", "99", "--gravity", other});
    ASSERT_EQ(watched.status, 0) << watched.err;
    ASSERT_EQ(watched.states.size(), static_cast<std::size_t>(kRounds));
    int ended = 0;
    for (int i = 0; i < kRounds; ++i) {
        const Json& end = watched.states[static_cast<std::size_t>(i)];
        const Json& original = played[static_cast<std::size_t>(i)];
        const bool over = !original["result"].is_null();
        ended += over ? 1 : 0;
        EXPECT_EQ(end["replayMessage"], nullptr) << "round " << i << ": " << end["replayMessage"];
        EXPECT_FALSE(end["result"].is_null()) << "round " << i << ": a replay ends on the result screen";
        EXPECT_EQ(EndOf(end, over).dump(), EndOf(original, over).dump()) << "round " << i;
        // The rules alone, without a scene, play the code to the same board and score.
        engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
        const auto decoded = game::DecodeReplay(original["replay"].get<std::string>());
        ASSERT_TRUE(decoded.replay) << decoded.error;
        const game::rules::SpawnRange spawn = decoded.replay->difficulty == game::Difficulty::Easy
                                                  ? game::rules::ConfiguredEasySpawnRange()
                                              : decoded.replay->difficulty == game::Difficulty::Hard
                                                  ? game::rules::ConfiguredHardSpawnRange()
                                                  : game::rules::ConfiguredSpawnRange();
        const game::ReplayEnd rules = game::RunReplay(*decoded.replay, spawn, game::rules::ConfiguredScoreModifier());
        EXPECT_FALSE(rules.refused) << "round " << i;
        EXPECT_EQ(rules.board.score(), original["score"].get<int>()) << "round " << i;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                EXPECT_EQ(rules.board.value({c, r}), original["board"][c][r].get<int>()) << "round " << i << " " << c << "," << r;
        EXPECT_EQ(rules.outcome != game::rules::Outcome::Playing, over) << "round " << i;
    }
    EXPECT_GT(ended, kRounds / 2) << "the sweeps end most rounds";
    RecordProperty("ended", ended);
    RecordProperty("driverRuns", driverRuns);
}

INSTANTIATE_TEST_SUITE_P(Rounds, E2eReplayRoundTrip,
                         ::testing::Values(Config{"column", "normal", "11"}, Config{"column", "hard", "12"},
                                           Config{"two-sided", "easy", "13"}, Config{"two-sided", "normal", "14"}),
                         [](const auto& param) {
                             return std::string(param.param.gravity == std::string("column") ? "Column" : "TwoSided") +
                                    param.param.difficulty;
                         });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

using E2eReplay = CliTest;

// A round with an undo in it, on a saved board with a running score: the undo, the board it
// came back to and the score it started on all come back in the replay.
TEST_F(E2eReplay, AnUndoAndASavedStartComeBack) {
    WriteRecord(Record({{1, 1, 2, 3, 4}, {2, 3, 4, 1, 2}, {3, 4, 1, 2, 3}, {4, 1, 2, 3, 4}, {1, 2, 3, 4, 1}}, 640));
    const CliRun played = Run("settle\nclick start\nsettle\ntap 0 0\nsettle\nclick undo\nsettle\ntap 0 1\nsettle\n"
                              "tap 2 2\nsettle\ntap 3 3\nsettle\nstate\n",
                              {"--seed", "5", "--undo", "on"});
    ASSERT_EQ(played.status, 0) << played.err;
    const Json& end = played.states.back();
    const auto decoded = game::DecodeReplay(end["replay"].get<std::string>());
    ASSERT_TRUE(decoded.replay) << decoded.error;
    EXPECT_EQ(decoded.replay->startScore, 640);
    EXPECT_EQ(decoded.replay->startBoard.size(), 25u);
    ASSERT_GE(decoded.replay->taps.size(), 2u);
    EXPECT_EQ(decoded.replay->taps[1], decoded.replay->undoTap());

    std::filesystem::remove_all(data);
    const CliRun watched = Run("settle\nreplay " + end["replay"].get<std::string>() + "\nsettle\nstate\n", {"--seed", "6"});
    ASSERT_EQ(watched.status, 0) << watched.err;
    const Json& again = watched.states.back();
    EXPECT_EQ(again["board"], end["board"]);
    EXPECT_EQ(again["score"], end["score"]);
    EXPECT_EQ(again["replay"], end["replay"]);
    EXPECT_EQ(again["result"]["score"], end["score"]);
}

// Watching leaves the player's own game alone: the saved board, score and statistics read the
// same after a replay and a quit, and a code that cannot be watched changes nothing at all.
TEST_F(E2eReplay, WatchingAndRefusedCodesLeaveThePlayersGameAlone) {
    const CliRun other = Run("settle\nclick start\nsettle\ntap 1 1\nsettle\ntap 2 2\nsettle\ntap 3 3\nsettle\nstate\n",
                             {"--seed", "21"});
    ASSERT_EQ(other.status, 0) << other.err;
    const std::string code = other.states.back()["replay"];
    std::filesystem::remove_all(data);

    WriteSaved({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, {3, 4, 5, 1, 2}, {4, 5, 1, 2, 3}, {5, 1, 2, 3, 3}}, 1234);
    struct Case {
        const char* what;
        std::string code;
        const char* message;
    };
    const Case refused[] = {
        {"cut", code.substr(0, code.size() - 3), "is cut short"},
        {"foreign", "SGVsbG8gd29ybGQ", "is not one of this game's"},
        {"junk", std::string(4000, '%'), "has a character no code has"},
    };
    for (const Case& c : refused) {
        const CliRun run = Run("settle\nreplay " + c.code + "\nsettle\nstate\nquit\n", {"--seed", "3"});
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        const Json& state = run.states.back();
        EXPECT_NE(state["replayMessage"].get<std::string>().find(c.message), std::string::npos) << c.what;
        EXPECT_EQ(state["watching"], nullptr) << c.what;
        EXPECT_EQ(state["state"], "Gameplay") << c.what;
        EXPECT_EQ(state["screens"], Json::array({"Tutorial"})) << c.what << ": the start screen waits as before";
        EXPECT_EQ(SavedLayout(Saved()), SavedLayout(Record({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, {3, 4, 5, 1, 2}, {4, 5, 1, 2, 3}, {5, 1, 2, 3, 3}}, 0)))
            << c.what;
    }

    const CliRun watched = Run("settle\nreplay " + code + "\nsettle\nstate\nquit\n", {"--seed", "3"});
    ASSERT_EQ(watched.status, 0) << watched.err;
    EXPECT_EQ(watched.states.back()["replayMessage"], nullptr);
    EXPECT_FALSE(watched.states.back()["result"].is_null());
    const game::PlayerProgress saved = Saved();
    EXPECT_EQ(SavedLayout(saved), SavedLayout(Record({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, {3, 4, 5, 1, 2}, {4, 5, 1, 2, 3}, {5, 1, 2, 3, 3}}, 0)));
    EXPECT_EQ(saved.currentScore, 1234);
    EXPECT_EQ(saved.globalLevelDoneCount, 4) << "each run's own start counts, the watched round does not";
}

}  // namespace
}  // namespace e2e
