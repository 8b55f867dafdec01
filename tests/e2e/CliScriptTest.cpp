// The driver's contract seen from outside: the state line's members and order, the same seed
// and script giving the same run, and bad lines or options stopping it without a save.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/CliHarness.h"

namespace e2e {
namespace {

using E2eScript = CliTest;

// Runs wobbly-cli with chosen scripts and options and judges it by exit status, error text, state
// lines and the save file. Tests that compare runs clear the data folder in between, because a
// record left by one run could supply the next one's board. The parameterised suites repeat one
// test body over screen sizes and over faulty scripts. The script here sends several taps without
// settling first, so the repeatability check also covers input that arrives close together.
const char* const kPlay =
    "settle\nclick start\nsettle\ntap 0 0\ntap 1 1\nframes 3\ntap 2 2\nsettle\nstate\ntap 3 3\ntap 4 4\n"
    "frames 5\ntap 2 0\nwait 0.3\ntap 0 2\nsettle\nstate\n";

TEST_F(E2eScript, TheStateLineHasItsMembersInOrder) {
    const CliRun run = Run("settle\nclick start\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // nlohmann::json sorts object keys by default, which would hide the order under test;
    // ordered_json keeps them as written. The output is cut at the first newline because parse
    // accepts a single JSON value.
    const auto line = nlohmann::ordered_json::parse(run.out.substr(0, run.out.find('\n')));
    std::vector<std::string> keys;
    for (const auto& [key, value] : line.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "state", "screens", "blocked", "score", "level",
                                              "levelScore", "bestScore", "board", "empty", "links", "linkView", "blockView", "hud", "result", "statsScreen", "archive",
                                              "settings", "language", "transfer", "sounds", "music", "difficulty", "spawn", "daily", "dailyStreak", "share",
                                              "clipboard", "shared", "undo", "hint", "stats", "best", "cursor", "focus", "guided", "start", "replay", "replayMessage", "watching", "feedback"}));
    std::vector<std::string> hud;
    for (const auto& [key, value] : line["hud"].items()) hud.push_back(key);
    EXPECT_EQ(hud, (std::vector<std::string>{"level", "progress", "predicted", "score", "best", "daily", "mainGame", "difficulty"}));
    EXPECT_TRUE(line["frame"].is_number_integer());
    // A whole number of seconds must still be written with a decimal point: 2.0 parses as a float,
    // 2 as an integer.
    EXPECT_TRUE(line["time"].is_number_float());
    EXPECT_TRUE(line["hud"]["level"].is_string());
    EXPECT_TRUE(line["hud"]["score"].is_number_integer());
    EXPECT_TRUE(line["hud"]["best"].is_number_integer());
    EXPECT_TRUE(line["result"].is_null()) << "no result screen is open";
    EXPECT_EQ(line["board"].size(), 5u);
    EXPECT_EQ(line["board"][0].size(), 5u);
}

TEST_F(E2eScript, TheSameSeedAndScriptGiveTheSameStates) {
    const CliRun first = Run(kPlay, {"--seed", "1234"});
    std::filesystem::remove_all(data);
    const CliRun second = Run(kPlay, {"--seed", "1234"});
    std::filesystem::remove_all(data);
    const CliRun other = Run(kPlay, {"--seed", "99"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(first.states.size(), 2u);
    // The raw output is compared, so a difference in any member of either state line fails, not
    // just one in the board or score.
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.states[0]["board"], other.states.at(0)["board"]) << "the seed chooses the board";
    EXPECT_GT(first.states[1]["score"].get<int>(), 0) << "the script merged something";
}

TEST_F(E2eScript, WithoutASeedTheGameIsUnseeded) {
    // The explicit empty list takes the place of Run's default options, so this call asks for no
    // seed.
    const CliRun first = Run("settle\nstate\n", {});
    std::filesystem::remove_all(data);
    const CliRun second = Run("settle\nstate\n", {});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    // Two equal boards out of 4^25 would be a fixed seed, not chance.
    EXPECT_NE(first.states.at(0)["board"], second.states.at(0)["board"]);
}

TEST_F(E2eScript, TheOptionsReachTheGame) {
    const CliRun run = Run("settle\nstate\n", {"--seed", "3", "--grid-size", "7", "--gravity", "two-sided", "--dt",
                                               "0.02", "--screen", "720x1280"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json& s = run.states.at(0);
    EXPECT_EQ(s["board"].size(), 7u);
    EXPECT_TRUE(Full(s));
    // The two-sided reset moves one block at a time: 49 steps of 0.12 s and one more.
    EXPECT_GT(s["time"].get<double>(), 50 * 0.12 - 0.05);
    // Time must equal frames times the 0.02 s step, for example 300 frames for 6 s, which shows
    // that --dt was applied.
    EXPECT_NEAR(s["time"].get<double>(), 0.02 * s["frame"].get<double>(), 1e-6);
}

// Taps go through the camera and the tile colliders like a finger: on any screen shape the
// corner tiles are hit, not their neighbours.
class E2eScreens : public CliTest, public ::testing::WithParamInterface<const char*> {};

// Merging a pair of value v adds v * 2 * 5, so a pair of 10s would add 100. The score cannot tell
// a hit on (0, 0) from one on its partner (1, 0), as both merge the same pair; the raised value in
// the corner itself does.
TEST_P(E2eScreens, TapsHitTheCornerTiles) {
    Layout board = DeadHighBoard();
    board[1][0] = High();  // pairs (0, 0)-(1, 0) and (4, 4)-(3, 4), both of High()
    board[3][4] = High();
    WriteSaved(board, 40);
    const CliRun run = Run("settle\nclick start\nsettle\ntap 0 0\nsettle\nstate\ntap 4 4\nsettle\nstate\n",
                           {"--seed", "5", "--screen", GetParam()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["score"], 40 + High() * 2 * 5);
    EXPECT_EQ(BoardOf(run.states[0])[0][0], High() + 1);
    // The second total includes the first merge, since both taps belong to one run.
    EXPECT_EQ(run.states[1]["score"], 40 + 2 * High() * 2 * 5);
    EXPECT_EQ(BoardOf(run.states[1])[4][4], High() + 1);
}

// Three portrait shapes of differing proportions and one landscape.
INSTANTIATE_TEST_SUITE_P(Table, E2eScreens, ::testing::Values("1080x1920", "720x1280", "1125x2436", "1920x1080"));

// The script to run and the text its error output must begin with; what follows that prefix is
// left open.
struct BadScript {
    const char* script;
    const char* err;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadScript. Without it the parameter would be printed as raw bytes, here pointer values; the
// string printer shows the script quoted, with its newlines escaped.
inline void PrintTo(const BadScript& b, std::ostream* os) { *os << ::testing::PrintToString(std::string(b.script)); }

class E2eBadScript : public CliTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(E2eBadScript, ExitsWithTwoAtOnceWithoutSaving) {
    Layout board = DeadHighBoard();
    // The pair gives the first script a real merge to make before its bad line, so there is
    // progress that must not reach the file. High() + 2 equals neither the pair nor the High() + 1
    // it merges into.
    board[0][0] = board[0][1] = High();
    board[0][2] = High() + 2;
    WriteSaved(board, 40);
    const std::string before = ReadText(SaveFile());
    const CliRun run = Run(GetParam().script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind(GetParam().err, 0), 0u) << run.err;
    EXPECT_TRUE(run.states.empty()) << "nothing after the bad line ran";
    EXPECT_EQ(ReadText(SaveFile()), before) << "a bad line saves nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, E2eBadScript,
    ::testing::Values(BadScript{"settle\nclick start\nsettle\ntap 0 0\nsettle\nbogus\nstate\nquit\n", "error: line 6: "},
                      BadScript{"# comment\n\nframes ten\nquit\n", "error: line 3: "},
                      BadScript{"settle\ntap 5 0\nquit\n", "error: line 2: "},
                      BadScript{"settle\nclick next\nquit\n", "error: line 2: click next"},
                      BadScript{"settle\nclick start\nsettle\nclick start\nquit\n", "error: line 4: click start"},
                      BadScript{"wait\nquit\n", "error: line 1: "}, BadScript{"state 2\nquit\n", "error: line 1: "}));

TEST_F(E2eScript, ABadOptionExitsWithTwoBeforeTheGameStarts) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--grid-size", "0"}, {"--gravity", "sideways"}, {"--seed", "x"}, {"--nope"}}) {
        const CliRun run = Run("quit\n", args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_FALSE(run.err.empty());
        // Nothing in this test writes a record beforehand, so a file found here could come only
        // from one of these runs.
        EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "no record made for a run that never started";
    }
}

TEST_F(E2eScript, AMissingDataFolderIsMade) {
    // The path is changed before Run so that the game is started on a folder whose parents are
    // missing too.
    data = base / "deep" / "er" / "data";
    const CliRun run = Run("settle\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

}  // namespace
}  // namespace e2e
