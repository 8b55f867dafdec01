// Replays through wobbly-cli: rounds played by the driver, each taken down as its replay code,
// watched again in another driver run end on the same board, score and result screen; a code
// that cannot be watched leaves the game and its saved file as they were.
#include <fstream>
#include <string>
#include <vector>

#include "e2e/CliHarness.h"
#include "game/flow/Replay.h"

namespace e2e {
namespace {

struct Config {
    const char* gravity;
    const char* difficulty;
    const char* seed;
};

class E2eReplayRoundTrip : public CliTest, public ::testing::WithParamInterface<Config> {};

// A player who sweeps the board cell by cell, 500 taps; many merge nothing, and most rounds
// end before the sweeps do.
std::string Sweeps() {
    std::string script = "settle\nclick start\nsettle\n";
    for (int sweep = 0; sweep < 20; ++sweep)
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                script += "tap " + std::to_string((c + sweep) % 5) + " " + std::to_string(r) + "\nsettle\n";
    return script + "state\n";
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
    const auto sweeps = base / "sweeps.txt";
    std::ofstream(sweeps) << Sweeps();
    std::vector<Json> played;
    for (int i = 0; i < kRounds; ++i) {
        const std::string seed = std::to_string(std::stoi(config.seed) * 1000 + i);
        const CliRun run = Execute(WOBBLY_CLI_PATH,
                                   {"--seed", seed, "--gravity", config.gravity, "--difficulty", config.difficulty},
                                   sweeps, "played-");
        ASSERT_EQ(run.status, 0) << run.err;
        played.push_back(Json::parse(run.out));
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
    }
    EXPECT_GT(ended, kRounds / 2) << "the sweeps end most rounds";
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
