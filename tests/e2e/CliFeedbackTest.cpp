// What answers each touch, read from the driver's state lines: a merge's "+N" and, for a big
// group, its word and the camera's push, each gone once the board settles; a tap on a lone block
// shakes it; the guided round dims all but the group it points at. Reduced motion keeps the
// words and numbers and drops what moves.
#include <string>
#include <utility>
#include <vector>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"

namespace e2e {
namespace {

// A dead board with 1s on these cells: only they can merge.
Layout OnesAt(const std::vector<std::pair<int, int>>& cells) {
    Layout board = DeadHighBoard();
    for (const auto& [c, r] : cells) board[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = 1;
    return board;
}

// Every state line of a tap's turn, two frames apart, then the settled one.
std::string TapAndWatch(const std::string& tap) {
    std::string script = std::string(kPlaying) + tap + "\n";
    for (int i = 0; i < 45; ++i) script += "frames 2\nstate\n";
    return script + "settle\nstate\n";
}

bool Settled(const Json& state) {
    const Json& f = state.at("feedback");
    return f.at("gains").empty() && f.at("word").is_null() && !f.at("punch").get<bool>() && f.at("wobble").empty();
}

using E2eFeedback = CliTest;

TEST_F(E2eFeedback, AMergeShowsItsPointsAndABigGroupItsWordAndPushThenAllGoes) {
    struct Case {
        const char* what;
        Layout board;
        const char* tap;
        const char* gain;
        const char* word;  // none: no word
        bool punch;
        std::vector<std::string> args;
    };
    const std::vector<std::string> calm = {"--seed", "7", "--prefers-reduced-motion"};
    const Case cases[] = {
        {"a row of three", OnesAt({{1, 2}, {2, 2}, {3, 2}}), "tap 2 2", "+15", nullptr, false, {}},
        {"four", OnesAt({{1, 2}, {2, 2}, {3, 2}, {2, 3}}), "tap 2 2", "+20", "NICE", false, {}},
        {"a perfect six", OnesAt({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}), "tap 0 0", "+30", "PERFECT", true, {}},
        {"nine", OnesAt({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}), "tap 2 2", "+45",
         "AMAZING", true, {}},
        {"a perfect six, calm", OnesAt({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}), "tap 0 0", "+30", "PERFECT",
         false, calm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSaved(c.board, 0);
        const CliRun run = c.args.empty() ? Run(TapAndWatch(c.tap)) : Run(TapAndWatch(c.tap), c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_GT(run.states.size(), 2u);
        std::vector<std::string> gains, words;
        bool punched = false;
        for (std::size_t i = 0; i + 1 < run.states.size(); ++i) {
            const Json& f = run.states[i].at("feedback");
            for (const auto& g : f.at("gains")) gains.push_back(g.get<std::string>());
            if (!f.at("word").is_null()) words.push_back(f.at("word").get<std::string>());
            punched = punched || f.at("punch").get<bool>();
        }
        ASSERT_FALSE(gains.empty()) << "the points show";
        for (const std::string& g : gains) EXPECT_EQ(g, c.gain);
        if (c.word) {
            ASSERT_FALSE(words.empty()) << "the word shows";
            for (const std::string& w : words) EXPECT_EQ(w, c.word);
        } else {
            EXPECT_TRUE(words.empty()) << words.front();
        }
        EXPECT_EQ(punched, c.punch);
        EXPECT_TRUE(Settled(run.states.back())) << run.states.back().at("feedback").dump();
    }
}

TEST_F(E2eFeedback, ATapOnALoneBlockShakesItAndMergesNothing) {
    WriteSaved(RowOfOnes(), 0);
    const CliRun run = Run(std::string(kPlaying) + "state\ntap 0 0\nframes 2\nstate\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(run.states[1]["feedback"]["wobble"], Json::parse("[[0,0]]"));
    EXPECT_EQ(BoardOf(run.states[1]), BoardOf(run.states[0]));
    EXPECT_EQ(run.states[1]["score"], 0);
    EXPECT_FALSE(run.states[1]["blocked"].get<bool>()) << "the next tap counts at once";
    EXPECT_TRUE(Settled(run.states[2]));

    const CliRun calm = Run(std::string(kPlaying) + "tap 0 0\nframes 2\nstate\n", {"--seed", "7", "--prefers-reduced-motion"});
    ASSERT_EQ(calm.status, 0) << calm.err;
    EXPECT_EQ(calm.states.at(0)["feedback"]["wobble"], Json::array()) << "no shake under reduced motion";
}

TEST_F(E2eFeedback, TheGuidedRoundDimsAllButThePointedGroup) {
    const CliRun run = Run("settle\nstate\ntap 2 2\nframes 1\nstate\nsettle\nstate\nclick skip\nsettle\nstate\n",
                           {"--seed", "7", "--first-round", "on"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    EXPECT_EQ(run.states[0]["feedback"]["dimmed"], 25 - 2) << "the pair to merge stands out";
    EXPECT_EQ(run.states[1]["feedback"]["dimmed"], 0) << "the board lights up as the tap lands";
    EXPECT_EQ(run.states[2]["guided"]["step"], 1);
    EXPECT_EQ(run.states[2]["feedback"]["dimmed"], 25 - 3) << "the next board's group of three";
    EXPECT_TRUE(run.states[3]["guided"].is_null());
    EXPECT_EQ(run.states[3]["feedback"]["dimmed"], 0);
}

}  // namespace
}  // namespace e2e
