// Whole rounds through wobbly-cli: the first start, a saved board that loads and merges, a win,
// a loss with its late reset, and a pause that brings the board back after a restart.
#include <string>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"

namespace e2e {
namespace {

using E2eRound = CliTest;

TEST_F(E2eRound, FirstStartWritesARecordFillsTheBoardAndWaitsForStart) {
    const CliRun run = Run("state\nframes 1\nstate\nframes 1\nstate\nsettle\nstate\ntap 2 2\nsettle\nstate\n"
                           "click start\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    const Json& before = run.states[0];
    EXPECT_EQ(before["frame"], 0);
    EXPECT_EQ(before["state"], "SplashScreen");
    EXPECT_TRUE(before["screens"].empty());

    // Menu, the tutorial and the reset happen before the first frame ends; one frame later play.
    EXPECT_EQ(run.states[1]["state"], "PreGameplay");
    EXPECT_EQ(run.states[1]["screens"], Json::array({"Tutorial"}));
    EXPECT_TRUE(run.states[1]["blocked"]) << "taps wait for the reset's refill";
    EXPECT_EQ(run.states[2]["state"], "Gameplay");

    const Json& settled = run.states[3];
    EXPECT_TRUE(Full(settled));
    EXPECT_FALSE(settled["blocked"]);
    EXPECT_EQ(settled["links"], EqualPairs(BoardOf(settled)));
    ExpectFreshValues(settled);
    EXPECT_EQ(settled["score"], 0);
    EXPECT_EQ(settled["level"], 0);
    EXPECT_TRUE(settled["hud"].is_null());

    // A tap before the start button does nothing.
    EXPECT_EQ(run.states[4]["board"], settled["board"]);
    EXPECT_EQ(run.states[4]["score"], 0);

    const Json& playing = run.states[5];
    EXPECT_EQ(playing["screens"], Json::array({"Gameplay"}));
    ASSERT_TRUE(playing["hud"].is_object());
    EXPECT_EQ(playing["hud"]["level"], "1");
    EXPECT_EQ(playing["hud"]["progress"], 0.0);

    // The fresh record was written at once, and nothing was saved at the end of the input.
    const game::PlayerProgress saved = Saved();
    EXPECT_TRUE(saved.tiles.empty());
    EXPECT_EQ(saved.currentScore, 0);
    EXPECT_EQ(saved.globalLevelDoneCount, 0);
}

TEST_F(E2eRound, ASavedBoardLoadsAndMerges) {
    const Layout board = RowOfOnes();
    WriteSaved(board, 100);
    const std::string before = ReadText(SaveFile());
    const CliRun run = Run("settle\nclick start\nsettle\nstate\ntap 2 2\nframes 1\nstate\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);

    const Json& loaded = run.states[0];
    EXPECT_EQ(BoardOf(loaded), board);
    EXPECT_EQ(loaded["score"], 100);
    EXPECT_EQ(loaded["levelScore"], 100);
    EXPECT_EQ(loaded["links"], 2);

    // The predicted score (100 + 1 × 3 × 5) shows on the HUD before the blocks move.
    const Json& merging = run.states[1];
    EXPECT_TRUE(merging["blocked"]);
    EXPECT_EQ(merging["score"], 100);
    EXPECT_NEAR(merging["hud"]["predicted"].get<double>(), 115.0 / 500.0, 1e-6);

    const Json& after = run.states[2];
    const Layout b = BoardOf(after);
    EXPECT_TRUE(Full(after));
    EXPECT_FALSE(after["blocked"]);
    EXPECT_EQ(after["score"], 115);
    EXPECT_EQ(after["levelScore"], 115);
    EXPECT_EQ(b[2][2], 2);
    for (int c : {1, 3}) {
        EXPECT_EQ(b[c][0], board[c][0]);
        EXPECT_EQ(b[c][1], board[c][1]);
        EXPECT_EQ(b[c][2], board[c][3]) << "column " << c << " fell by one";
        EXPECT_EQ(b[c][3], board[c][4]);
    }
    for (int c : {0, 2, 4})
        for (int r = 0; r < 5; ++r) {
            if (c == 2 && r == 2) continue;
            EXPECT_EQ(b[c][r], board[c][r]);
        }
    EXPECT_EQ(after["links"], EqualPairs(b));
    EXPECT_NEAR(after["hud"]["progress"].get<double>(), 115.0 / 500.0, 1e-6);
    EXPECT_EQ(after["state"], "Gameplay");

    EXPECT_EQ(ReadText(SaveFile()), before) << "the end of the input saves nothing";
}

TEST_F(E2eRound, AMergePastALevelRaisesTheLevelShown) {
    WriteSaved(RowOfOnes(), 490);
    const CliRun run = Run("settle\nclick start\nsettle\nstate\ntap 2 2\nsettle\nwait 3\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["hud"]["level"], "1");
    const Json& after = run.states[1];
    EXPECT_EQ(after["score"], 505);
    EXPECT_EQ(after["level"], 1);
    EXPECT_EQ(after["levelScore"], 5);
    EXPECT_EQ(after["hud"]["level"], "2") << after.dump();
    EXPECT_NEAR(after["hud"]["progress"].get<double>(), 5.0 / 500.0, 1e-6);
}

TEST_F(E2eRound, AWinTurnsTheBoardGoldKeepsTheScoreAndTheNextRoundStartsFresh) {
    WriteSaved(WinningPair(), 200);
    // The value reaches 10 after two moves of 0.12 s; the wave's last generation (4) has shown
    // one step of 0.1 s later, at 0.74 s, and the win screen follows it by 0.35 s.
    const CliRun run = Run("settle\nclick start\nsettle\ntap 2 2\nwait 0.5\nstate\nwait 0.45\nstate\nwait 0.3\n"
                           "settle\nstate\ntap 0 0\nframes 2\nstate\npause\nresume\nframes 30\nclick next\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 5u);

    const Json& wave = run.states[0];
    EXPECT_EQ(wave["state"], "Gameplay");
    EXPECT_TRUE(wave["blocked"]) << "taps are ignored through the win";
    EXPECT_EQ(wave["score"], 200 + 9 * 2 * 5);
    EXPECT_TRUE(AllGold(wave)) << "every block is gold, the refilled one too: " << wave["board"];

    EXPECT_EQ(run.states[1]["state"], "Gameplay") << "0.95 s after the tap the win screen is not open yet";

    const Json& won = run.states[2];
    EXPECT_EQ(won["state"], "GameOverWin");
    EXPECT_TRUE(HasScreen(won, "GameoverWin"));
    EXPECT_FALSE(HasScreen(won, "Gameplay"));
    EXPECT_TRUE(won["hud"].is_null());
    EXPECT_EQ(won["score"], 290);
    EXPECT_EQ(won["levelScore"], 290);

    EXPECT_EQ(run.states[3]["board"], won["board"]) << "a tap on the win screen does nothing";

    // The pause on the win screen keeps what the win stored: no board, the score kept.
    const game::PlayerProgress saved = Saved();
    EXPECT_TRUE(saved.tiles.empty());
    EXPECT_EQ(saved.currentScore, 290);

    const Json& next = run.states[4];
    EXPECT_EQ(next["state"], "Gameplay");
    EXPECT_EQ(next["screens"], Json::array({"Gameplay"}));
    EXPECT_EQ(next["score"], 290);
    ASSERT_TRUE(next["hud"].is_object());
    EXPECT_EQ(next["hud"]["level"], "1");
    EXPECT_NEAR(next["hud"]["progress"].get<double>(), 290.0 / 500.0, 1e-6) << "the kept score fills the bar";
    EXPECT_TRUE(Full(next));
    EXPECT_FALSE(next["blocked"]);
    ExpectFreshValues(next);

    // A restart after the paused win starts from a fresh board with the kept score too.
    const CliRun restart = Run("settle\nstate\n");
    ASSERT_EQ(restart.status, 0) << restart.err;
    EXPECT_EQ(restart.states.at(0)["score"], 290);
    ExpectFreshValues(restart.states.at(0));
}

TEST_F(E2eRound, ATwoSidedWinRefillsGoldAndTheNextRoundStartsFresh) {
    WriteSaved(WinningPair(), 200);
    const CliRun run = Run("settle\nclick start\nsettle\ntap 1 2\nsettle\nstate\nclick next\nsettle\nstate\n",
                           {"--seed", "4", "--gravity", "two-sided"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["state"], "GameOverWin");
    EXPECT_TRUE(Full(run.states[0]));
    EXPECT_TRUE(AllGold(run.states[0])) << run.states[0]["board"];
    EXPECT_EQ(run.states[1]["state"], "Gameplay");
    EXPECT_EQ(run.states[1]["score"], 290);
    EXPECT_TRUE(Full(run.states[1]));
    ExpectFreshValues(run.states[1]);
}

// The lost board stays in sight under the HUD, with its note, for 1.2 s before the lose screen;
// the stored score goes back to 0 half a second after the loss, under the note.
TEST_F(E2eRound, ALostBoardShowsWhyBeforeTheLoseScreenAndTheStoredScoreResetsHalfASecondAfterTheLoss) {
    WriteSaved(OneLastMerge(), 300);
    std::string script = "settle\nclick start\nsettle\ntap 2 4\n";
    for (int i = 0; i < 150; ++i) script += "frames 1\nstate\n";
    const CliRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 150u);

    const Json* ended = nullptr;
    const Json* lost = nullptr;
    const Json* reset = nullptr;
    for (const Json& s : run.states) {
        if (!ended && !s["blocked"]) ended = &s;
        if (!lost && s["state"] == "GameOverLose") lost = &s;
        if (!reset && s["levelScore"] == 0) reset = &s;
    }
    ASSERT_NE(ended, nullptr);
    ASSERT_NE(lost, nullptr);
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(Full(*ended));
    EXPECT_EQ(BoardOf(*ended)[2][4], High() + 2);
    EXPECT_EQ((*ended)["levelScore"], 300 + (High() + 1) * 2 * 5) << "the level and score shown stay until the reset";
    EXPECT_EQ((*ended)["screens"], Json::array({"Gameplay"})) << "the lost board shows, under the HUD and its note";
    EXPECT_EQ((*lost)["screens"], Json::array({"GameoverLose"}));
    EXPECT_TRUE((*lost)["hud"].is_null());
    EXPECT_EQ(BoardOf(*lost), BoardOf(*ended));
    const double t = (*ended)["time"].get<double>();
    EXPECT_NEAR((*lost)["time"].get<double>() - t, 1.2, 1.5 / 60.0);
    EXPECT_NEAR((*reset)["time"].get<double>() - t, 0.5, 1.5 / 60.0);
    EXPECT_EQ((*reset)["level"], 0);
}

TEST_F(E2eRound, NextOrAPauseRightAfterALossStartFromZeroOnAFreshBoard) {
    WriteSaved(OneLastMerge(), 300);
    // The lose screen comes 1.2 s after the loss (about 0.46 s after the tap), the reset before it.
    const CliRun run = Run("settle\nclick start\nsettle\ntap 2 4\nwait 1.7\nstate\npause\nresume\nframes 10\n"
                           "click next\nstate\nsettle\nwait 1\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    ASSERT_EQ(run.states[0]["state"], "GameOverLose");
    EXPECT_EQ(run.states[0]["levelScore"], 0) << "the screen says the score starts from 0, and so it does";

    const game::PlayerProgress saved = Saved();
    EXPECT_TRUE(saved.tiles.empty()) << "a pause on the lose screen saves no dead board";
    EXPECT_EQ(saved.currentScore, 0);

    EXPECT_EQ(run.states[1]["score"], 0) << "the next round starts from the loss's reset";
    const Json& next = run.states[2];
    EXPECT_EQ(next["state"], "Gameplay");
    EXPECT_EQ(next["score"], 0);
    EXPECT_EQ(next["levelScore"], 0);
    ASSERT_TRUE(next["hud"].is_object());
    EXPECT_EQ(next["hud"]["level"], "1");
    EXPECT_EQ(next["hud"]["progress"], 0.0);
    EXPECT_TRUE(Full(next));
    ExpectFreshValues(next);
}

TEST_F(E2eRound, APauseSavesTheBoardThatARestartBringsBack) {
    WriteSaved(RowOfOnes(), 100);
    const CliRun first = Run("settle\nclick start\nsettle\ntap 2 2\nsettle\nstate\npause\nresume\n"
                             "tap 2 1\nsettle\nstate\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 2u);
    const Json& paused = first.states[0];
    ASSERT_EQ(paused["score"], 115);

    const game::PlayerProgress saved = Saved();
    EXPECT_EQ(SavedLayout(saved), BoardOf(paused));
    EXPECT_EQ(saved.currentScore, 115);

    // The run ended without a quit, as if killed: the restart finds the board of the pause.
    const CliRun second = Run("settle\nstate\nclick start\nsettle\nstate\n");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.states.size(), 2u);
    EXPECT_EQ(second.states[0]["board"], paused["board"]);
    EXPECT_EQ(second.states[0]["score"], 115);
    EXPECT_EQ(second.states[0]["levelScore"], 115);
    EXPECT_EQ(second.states[1]["hud"]["progress"], paused["hud"]["progress"]);
}

// The app sent to the background while it is still starting: the board has not yet taken the
// saved game from the record, and saving then must not put an empty board in its place.
struct EarlySave {
    const char* name;
    const char* script;
};

inline void PrintTo(const EarlySave& s, std::ostream* os) { *os << s.name; }

class E2eEarlySave : public CliTest, public ::testing::WithParamInterface<EarlySave> {};

TEST_P(E2eEarlySave, KeepsTheSavedBoardAndScore) {
    Layout holes = RowOfOnes();
    holes[4][4] = 0;  // a tile saved empty stays so in the file
    WriteSaved(holes, 230);
    const std::string before = ReadText(SaveFile());
    const CliRun first = Run(GetParam().script);
    ASSERT_EQ(first.status, 0) << first.err;

    const game::PlayerProgress saved = Saved();
    EXPECT_EQ(SavedLayout(saved), holes);
    EXPECT_EQ(saved.currentScore, 230);
    EXPECT_EQ(saved.Level, 0);
    EXPECT_EQ(saved.score, 230);
    EXPECT_NE(ReadText(SaveFile()), before) << "the save did happen (it stamps the quit time)";

    const CliRun second = Run("settle\nstate\n");
    ASSERT_EQ(second.status, 0) << second.err;
    Layout expected = RowOfOnes();
    const Layout shown = BoardOf(second.states.at(0));
    expected[4][4] = shown[4][4];  // refilled
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(second.states.at(0)["score"], 230);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, E2eEarlySave,
    ::testing::Values(EarlySave{"PauseBeforeTheFirstFrame", "pause\nresume\nframes 3\nstate\n"},
                      EarlySave{"PauseAndResumeTwice", "pause\nresume\npause\nframes 1\n"},
                      EarlySave{"QuitBeforeTheFirstFrame", "quit\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(E2eRound, QuitSavesAndEndsTheDriver) {
    WriteSaved(RowOfOnes(), 100);
    const CliRun run = Run("settle\nclick start\nsettle\ntap 2 2\nsettle\nstate\nquit\nstate\ntap 0 0\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u) << "nothing after quit runs";
    const game::PlayerProgress saved = Saved();
    EXPECT_EQ(SavedLayout(saved), BoardOf(run.states[0]));
    EXPECT_EQ(saved.currentScore, 115);
}

// A board saved in the middle of a last refill can come back dead: the round is lost before the
// player has pressed start, and the game must still lead back into play. The result takes the
// start screen's place (once it lay over it, and after RETRY the HUD lay over the start screen's
// title and buttons while taps on the board did not count).
TEST_F(E2eRound, ADeadSavedBoardLosesAtOnceAndPlayGoesOn) {
    WriteSaved(DeadHighBoard(), 70);
    const CliRun run = Run("settle\nstate\nclick next\nsettle\nstate\nreader\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(run.states[0]["state"], "GameOverLose") << "the start must not run on into Gameplay";
    EXPECT_EQ(run.states[0]["screens"], Json::array({"GameoverLose"}));
    EXPECT_EQ(run.states[0]["levelScore"], 0);
    EXPECT_EQ(run.states[1]["state"], "Gameplay");
    EXPECT_EQ(run.states[1]["score"], 0);
    EXPECT_EQ(run.states[1]["screens"], Json::array({"Gameplay"}));
    EXPECT_TRUE(run.states[1]["start"].is_null()) << "the start screen lies under the HUD";
    EXPECT_TRUE(run.states[1]["hud"].is_object());
    EXPECT_FALSE(run.states[2]["board"].is_null()) << "taps on the board do not count";
    EXPECT_EQ(Saved().globalLevelDoneCount, 2) << "the lost round counts as begun";
}

TEST_F(E2eRound, AClickOnACoveredButtonIsAnError) {
    WriteSaved(RowOfOnes(), 70);
    // The settings lie over the start screen's start button: a finger could not press it.
    const CliRun run = Run("settle\nclick settings\nsettle\nclick start\nstate\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("error: line 4: click start: another element covers the button", 0), 0u) << run.err;
    EXPECT_TRUE(run.states.empty());
}

// How a full dead board gets saved: a pause while the last refill's new block is still sliding
// in (the tile counts as full from the moment the move is scheduled).
TEST_F(E2eRound, APauseDuringTheLastRefillSavesAFullDeadBoardThatLosesAtTheNextStart) {
    WriteSaved(OneLastMerge(), 300);
    const CliRun first = Run("settle\nclick start\nsettle\ntap 2 4\nwait 0.3\nstate\npause\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.at(0)["state"], "Gameplay") << "paused before the loss";
    const Layout saved = SavedLayout(Saved());
    ASSERT_FALSE(saved.empty());
    for (const auto& column : saved)
        for (int v : column) EXPECT_GE(v, 1) << "saved full";
    EXPECT_EQ(EqualPairs(saved), 0) << "and dead";

    const CliRun second = Run("settle\nstate\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.states.at(0)["state"], "GameOverLose");
    EXPECT_EQ(second.states.at(0)["levelScore"], 0);
}

struct UnfitBoard {
    const char* name;
    Layout board;
    std::vector<std::string> args;
};

inline void PrintTo(const UnfitBoard& b, std::ostream* os) { *os << b.name; }

class E2eUnfitBoard : public CliTest, public ::testing::WithParamInterface<UnfitBoard> {};

// A saved board that does not fit is left aside: the round starts on a fresh board with the
// stored score, and nothing crashes.
TEST_P(E2eUnfitBoard, GivesAFreshBoard) {
    WriteSaved(GetParam().board, 120);
    std::vector<std::string> args{"--seed", "8"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = Run("settle\nstate\n", args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Json& s = run.states.at(0);
    EXPECT_TRUE(Full(s));
    EXPECT_EQ(s["score"], 120);
    ExpectFreshValues(s);
}

Layout Short() {
    Layout b = DeadHighBoard();
    b[4].pop_back();
    return b;
}
Layout Long() {
    Layout b = DeadHighBoard();
    b[4].push_back(5);
    return b;
}

INSTANTIATE_TEST_SUITE_P(Table, E2eUnfitBoard,
                         ::testing::Values(UnfitBoard{"fewer", Short(), {}}, UnfitBoard{"more", Long(), {}},
                                           UnfitBoard{"other_size", DeadHighBoard(), {"--grid-size", "6"}},
                                           UnfitBoard{"smaller_size", DeadHighBoard(), {"--grid-size", "4"}}),
                         [](const ::testing::TestParamInfo<UnfitBoard>& p) { return std::string(p.param.name); });

// The progress file's reader already refuses a block below 1 and keeps the file aside, so the
// board never sees it; what counts here is a fresh, whole board and no crash.
TEST_F(E2eRound, ASavedBlockBelowOneGivesAFreshBoard) {
    Layout board = DeadHighBoard();
    board[2][3] = -4;
    WriteSaved(board, 120);
    const CliRun run = Run("settle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Full(run.states.at(0)));
    ExpectFreshValues(run.states.at(0));
}

TEST_F(E2eRound, ADamagedProgressFileIsKeptAsideAndTheGameStartsFresh) {
    std::filesystem::create_directories(data);
    std::ofstream(SaveFile()) << "not base64 at all %%%\n";
    const CliRun run = Run("settle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Full(run.states.at(0)));
    EXPECT_EQ(run.states.at(0)["score"], 0);
    EXPECT_EQ(ReadText(data / "kelopp.damaged-1"), "not base64 at all %%%\n");
    EXPECT_TRUE(Saved().tiles.empty()) << "a fresh record in its place";
}

}  // namespace
}  // namespace e2e
