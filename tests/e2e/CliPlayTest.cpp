// The player's aids and modes through wobbly-cli: one step of undo, the daily board, the
// statistics, the difficulty and the hint.
#include <string>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"

namespace e2e {
namespace {

// Plays the game by scripts of text commands and checks the JSON state lines they print, the exit
// status, the error text and the progress file left behind. A test usually writes a saved board
// first, because the program loads it at its start, then runs a script and compares the states in
// the order the script asked for them. Runs within one test share the data directory, so a later
// run finds what an earlier one stored; a test that needs a new player removes the directory in
// between. Boards and scores are picked so that the sums can be done by hand, and the fixed date
// keeps the daily board the same on whatever day the tests run.
const char* const kDate = "2026-12-24";

// A tap on every tile, column by column, passes times over: enough to play any round to its
// end, as taps that merge nothing and taps under a result screen do nothing.
std::string TapEverywhere(int passes) {
    std::string script;
    // One pass is 25 taps. The settle after each lets a merge and its refill finish, so the next
    // tap meets a board at rest instead of being ignored during a turn.
    for (int pass = 0; pass < passes; ++pass)
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) script += "tap " + std::to_string(c) + " " + std::to_string(r) + "\nsettle\n";
    return script;
}

// Index 0 of the state's spawn pair is the lowest value a new block can have, index 1 the highest.
// A missing entry throws through at() and fails the test.
int Spawned(const Json& state, int which) { return state.at("spawn").at(static_cast<std::size_t>(which)).get<int>(); }

class E2ePlay : public CliTest {};

// ---- undo ------------------------------------------------------------------------------------

TEST_F(E2ePlay, UndoIsOffUntilSwitchedOn) {
    WriteSaved(ThreeOnes(), 0);
    // The script ends on the command that must fail. The state line before it has already been
    // printed, which is why one state is expected together with status 2.
    const CliRun run = Run(std::string(kPlaying) + "tap 0 0\nsettle\nstate\nclick undo\n");
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_FALSE(run.states[0]["settings"]["undo"]);
    EXPECT_FALSE(run.states[0]["undo"]);
    EXPECT_NE(run.err.find("click undo"), std::string::npos) << run.err;
}

// The lighter bar shows the score a merge will bring; once the merge is taken back it must not
// stay behind as a stub beyond the progress, within the level or across a level's end.
TEST_F(E2ePlay, AfterAnUndoThePredictedBarEndsWhereTheProgressDoes) {
    struct Case {
        const char* name;
        Layout board;
        int score;
        const char* tap;
    };
    // Both merges bring 1 × 3 × 5 = 15 points. From 0 the score stays within the first level of
    // 500; from 495 it reaches 510, so the undo has to bring the bar back from level 1 to level 0
    // as well.
    const Case cases[] = {
        {"back to an empty bar", RowOfOnes(), 0, "tap 2 2"},
        {"back over a level's end", ThreeOnes(), 495, "tap 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSaved(c.board, c.score);
        const CliRun run = Run(std::string(kPlaying) + c.tap + "\nsettle\nclick undo\nsettle\nstate\nquit\n",
                               {"--seed", "7", "--undo", "on"});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.states.size(), 1u);
        const Json& hud = run.states[0]["hud"];
        EXPECT_EQ(run.states[0]["score"], c.score);
        // Comparing with the progress and not with a fixed number lets one check serve both cases:
        // the bar is empty in the first and at 495 / 500 in the second.
        EXPECT_NEAR(hud["predicted"].get<double>(), hud["progress"].get<double>(), 1e-4) << hud.dump();
        // The next case must not start with anything this one stored.
        std::filesystem::remove_all(data);
    }
}

TEST_F(E2ePlay, UndoBringsBackTheBoardScoreAndLevelOnceAndTheRefillDrawsFresh) {
    WriteSaved(ThreeOnes(), 495);
    // The five states are the board at rest, two frames into the merge, the merge settled, the
    // board after the undo, and the same merge played again.
    const CliRun run = Run(std::string(kPlaying) +
                               "state\ntap 0 0\nframes 2\nstate\nsettle\nstate\nclick undo\nsettle\nstate\n"
                               "tap 0 0\nsettle\nstate\nquit\n",
                           {"--seed", "7", "--undo", "on"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 5u);
    const Json& before = run.states[0];
    const Json& turning = run.states[1];
    const Json& merged = run.states[2];
    const Json& undone = run.states[3];
    const Json& again = run.states[4];
    EXPECT_FALSE(before["undo"]) << "nothing to undo before the first move";
    EXPECT_FALSE(turning["undo"]) << "not during a turn";
    EXPECT_TRUE(merged["undo"]);
    // 495 + 15 = 510 passes the level's end at 500, so the level, counted from 0, becomes 1.
    EXPECT_EQ(merged["score"], 510);
    EXPECT_EQ(merged["level"], 1);

    EXPECT_EQ(BoardOf(undone), ThreeOnes());
    EXPECT_EQ(undone["score"], 495);
    EXPECT_EQ(undone["level"], 0);
    // The score within the level has to be restored too: after the merge it had wrapped to 510 -
    // 500 = 10.
    EXPECT_EQ(undone["levelScore"], 495);
    // The HUD counts levels from 1, the state from 0.
    EXPECT_EQ(undone["hud"]["level"], "1");
    EXPECT_FALSE(undone["undo"]) << "one step only";
    // The three ones stand at (0, 0), (0, 1) and (1, 0), which makes two touching equal pairs. The
    // links have to be rebuilt along with the values, not only the board.
    EXPECT_EQ(undone["links"], 2);

    // The same tap again merges the same group, but its new blocks are new draws.
    EXPECT_EQ(again["score"], 510);
    // With the seed fixed, an undo that also rewound the random draws would give the same refill
    // here. Under another seed two separate draws could happen to agree, so a change of seed may
    // break this line without any change in the game.
    EXPECT_NE(BoardOf(again), BoardOf(merged));
    EXPECT_TRUE(again["undo"]);

    // The file holds the board as played, in the record's own form.
    const game::PlayerProgress saved = Saved();
    EXPECT_EQ(SavedLayout(saved), BoardOf(again));
    EXPECT_EQ(saved.currentScore, 510);
}

TEST_F(E2ePlay, NoUndoAfterAWinNorOnTheDailyBoard) {
    // Two nines merge into a 10, which wins the round with a single tap.
    WriteSaved(PairOfNines(), 0);
    const CliRun won = Run(std::string(kPlaying) + "tap 0 0\nsettle\nstate\n", {"--seed", "7", "--undo", "on"});
    ASSERT_EQ(won.status, 0) << won.err;
    ASSERT_EQ(won.states.size(), 1u);
    EXPECT_TRUE(HasScreen(won.states[0], "GameoverWin"));
    EXPECT_FALSE(won.states[0]["undo"]);

    std::filesystem::remove_all(data);
    // The daily button is on the start screen, so this script does not go through the start button
    // first. The pass of taps matters: before the first move undo would be off in any case.
    const CliRun daily = Run("settle\nclick daily\nsettle\nclick today\nsettle\n" + TapEverywhere(1) + "state\n",
                             {"--seed", "7", "--undo", "on", "--date", kDate});
    ASSERT_EQ(daily.status, 0) << daily.err;
    EXPECT_FALSE(daily.states[0]["undo"]) << "everyone plays the day's board the same way";
}

// ---- the daily board -------------------------------------------------------------------------

TEST_F(E2ePlay, TheDailyBoardIsEveryonesForTheDayAndLeavesTheMainGameAlone) {
    // Forty passes are 1000 taps, far more than a round is expected to need. The result screen
    // opens some time after the last move, hence the wait before the second state.
    const std::string play = "click daily\nsettle\nclick today\nsettle\nstate\n" + TapEverywhere(40) + "wait 1\nstate\n";
    // 1234 is two full levels of 500 and 234 more, which is where the level 2 expected further
    // down comes from.
    WriteSaved(ThreeOnes(), 1234);
    const CliRun mine = Run("settle\n" + play + "click next\nsettle\nstate\nquit\n", {"--seed", "1", "--date", kDate});
    ASSERT_EQ(mine.status, 0) << mine.err;
    ASSERT_EQ(mine.states.size(), 3u);
    const Json& start = mine.states[0];
    const Json& end = mine.states[1];
    const Json& back = mine.states[2];
    EXPECT_EQ(start["daily"]["date"], kDate);
    EXPECT_EQ(start["score"], 0);
    EXPECT_TRUE(HasScreen(start, "Gameplay"));

    ASSERT_TRUE(HasScreen(end, "GameoverWin") || HasScreen(end, "GameoverLose")) << end.dump();
    const int score = end["score"].get<int>();
    // The share line names the highest block, so it is worked out here from the final board,
    // independently of the text under test.
    int highest = 0;
    for (const auto& column : BoardOf(end))
        for (int v : column) highest = std::max(highest, v);
    char expected[128];
    // The remainder is padded to three digits: 1045 gives 1 and 045, printed as 1,045. This
    // grouping is right from 1000 up to 999,999; a score of 950 would come out as 0,950.
    std::snprintf(expected, sizeof expected, "Wobbly Ten daily %s: %d,%03d points, highest block %d, streak 1", kDate,
                  score / 1000, score % 1000, highest);
    ASSERT_GE(score, 1000) << "the share line's grouping is checked on a score of four digits";
    EXPECT_EQ(end["share"], expected);
    EXPECT_EQ(end["clipboard"], expected);
    EXPECT_EQ(end["daily"]["best"], score);
    EXPECT_EQ(end["stats"]["daily"], 1);

    EXPECT_EQ(back["daily"], nullptr);
    EXPECT_EQ(BoardOf(back), ThreeOnes());
    EXPECT_EQ(back["score"], 1234);
    EXPECT_EQ(back["level"], 2);
    EXPECT_EQ(end["bestScore"], score) << "the HUD's best is the day's on the daily board";
    EXPECT_EQ(back["bestScore"], 1234) << "the daily score is not the main game's best";
    const game::PlayerProgress saved = Saved();
    EXPECT_EQ(SavedLayout(saved), ThreeOnes());
    EXPECT_EQ(saved.currentScore, 1234);
    EXPECT_EQ(saved.bestScore, 1234);

    // Another player, another seed, a harder choice for the main game: the same board, the
    // same new blocks, the same end.
    std::filesystem::remove_all(data);
    // Hard would draw blocks up to 6, so an equal spawn range shows that the chosen difficulty
    // does not reach the daily board.
    const CliRun theirs = Run("settle\n" + play, {"--seed", "2", "--date", kDate, "--difficulty", "hard"});
    ASSERT_EQ(theirs.status, 0) << theirs.err;
    ASSERT_EQ(theirs.states.size(), 2u);
    EXPECT_EQ(BoardOf(theirs.states[0]), BoardOf(start));
    EXPECT_EQ(theirs.states[0]["spawn"], start["spawn"]) << "the daily board plays normal";
    EXPECT_EQ(BoardOf(theirs.states[1]), BoardOf(end));
    EXPECT_EQ(theirs.states[1]["share"], expected);

    // The seed is the one of the first run, so it is the date that has to make this board
    // different.
    const CliRun tomorrow = Run("settle\nclick daily\nsettle\nclick today\nsettle\nstate\n", {"--seed", "1", "--date", "2026-12-25"});
    ASSERT_EQ(tomorrow.status, 0) << tomorrow.err;
    EXPECT_NE(BoardOf(tomorrow.states[0]), BoardOf(start));
}

TEST_F(E2ePlay, QuittingDuringTheDailyBoardSavesTheMainGame) {
    WriteSaved(ThreeOnes(), 1234);
    // The script quits with the daily board still on screen, without the click on next that leads
    // back to the main game. The save must therefore take the main game's board and score, not
    // those being shown.
    const CliRun run = Run("settle\nclick daily\nsettle\nclick today\nsettle\n" + TapEverywhere(1) + "state\nquit\n", {"--date", kDate});
    ASSERT_EQ(run.status, 0) << run.err;
    // Without points on the daily board the checks below would prove little, as nothing would have
    // been there to overwrite the main game.
    ASSERT_GT(run.states[0]["score"].get<int>(), 0) << "the daily board was played";
    const game::PlayerProgress saved = Saved();
    EXPECT_EQ(SavedLayout(saved), ThreeOnes());
    EXPECT_EQ(saved.currentScore, 1234);
    EXPECT_EQ(saved.Level, 2);
}

TEST_F(E2ePlay, TheDailyButtonIsOnTheStartScreenOnlyAndTheDateIsChecked) {
    // Once play has begun the button is gone, and a click on a missing button ends the run with
    // status 2.
    const CliRun later = Run(std::string(kPlaying) + "click daily\n", {"--date", kDate});
    EXPECT_EQ(later.status, 2);
    EXPECT_NE(later.err.find("click daily"), std::string::npos) << later.err;
    // 30 February has the right form but is no day of the calendar, so checking the digits alone
    // would let it through.
    const CliRun bad = Run("state\n", {"--date", "2026-02-30"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--date"), std::string::npos) << bad.err;
}

// ---- statistics and the difficulty -----------------------------------------------------------

TEST_F(E2ePlay, StatisticsCountEachRoundsEndAndOutliveTheRun) {
    WriteSaved(PairOfNines(), 100);
    const CliRun won = Run(std::string(kPlaying) + "tap 0 0\nsettle\nstate\n", {"--difficulty", "easy"});
    ASSERT_EQ(won.status, 0) << won.err;
    const Json& w = won.states[0];
    // The later figures are compared with the score the game reports, so this test does not depend
    // on how a merge is scored.
    const int winScore = w["score"].get<int>();
    EXPECT_EQ(w["stats"]["played"], 1);
    EXPECT_EQ(w["stats"]["won"], 1);
    EXPECT_EQ(w["stats"]["streak"], 1);
    EXPECT_EQ(w["stats"]["highestBlock"], 10);
    EXPECT_EQ(w["stats"]["bestScore"], winScore);
    // The whole object is compared, so a win on easy must also leave the other two difficulties at
    // 0.
    EXPECT_EQ(w["best"], Json::parse("{\"easy\":" + std::to_string(winScore) + ",\"normal\":0,\"hard\":0}"));

    // A saved board that comes back dead loses at once: a round lost, the streak broken.
    WriteSaved(DeadHighBoard(), 0);
    // The data directory is kept on purpose: writing a new board must not reset the statistics,
    // and played goes from 1 to 2.
    const CliRun lost = Run("settle\nstate\n");
    ASSERT_EQ(lost.status, 0) << lost.err;
    ASSERT_EQ(lost.states.size(), 1u);
    const Json& stats = lost.states[0]["stats"];
    EXPECT_EQ(stats["played"], 2);
    EXPECT_EQ(stats["won"], 1);
    EXPECT_DOUBLE_EQ(stats["winRate"].get<double>(), 0.5);
    EXPECT_EQ(stats["streak"], 0);
    EXPECT_EQ(stats["bestStreak"], 1);
    // The oldest round comes first: 10 from the win, then 8 from the dead board.
    EXPECT_EQ(stats["recentHighest"], Json::array({10, 8}));
    EXPECT_EQ(stats["bestScore"], winScore);

    WriteSaved(ThreeOnes(), 0);
    const CliRun looked = Run("settle\nclick stats\nsettle\nstate\nclick close\nsettle\nstate\n");
    ASSERT_EQ(looked.status, 0) << looked.err;
    ASSERT_EQ(looked.states.size(), 2u);
    EXPECT_TRUE(HasScreen(looked.states[0], "Statistics"));
    // Opening the screen is not a round, so the stored figures must equal those of the run before.
    EXPECT_EQ(looked.states[0]["stats"], stats);
    EXPECT_FALSE(HasScreen(looked.states[1], "Statistics"));
}

// Looked at in the middle of a round, the statistics count the round on the board: its score
// so far and its highest block, which the HUD and the board show behind them.
TEST_F(E2ePlay, TheStatisticsScreenCountsTheRoundInPlay) {
    Layout board = ThreeOnes();
    // The 6 in the corner is the highest block on this board, so the screen can show it only by
    // looking at the round in play.
    board[4][4] = 6;
    WriteSaved(board, 555);
    const CliRun run = Run("settle\nclick stats\nsettle\nstate\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    // The screen's entries are the texts shown, hence strings, while the stored figures under
    // stats are numbers.
    const Json& screen = run.states[0]["statsScreen"];
    ASSERT_TRUE(screen.is_object()) << run.states[0].dump();
    EXPECT_EQ(screen["Best round"], "555") << screen.dump();
    EXPECT_EQ(screen["Highest block"], "6");
    EXPECT_EQ(screen["Rounds played"], "0") << "only finished rounds are counted as played";
    EXPECT_EQ(run.states[0]["stats"]["bestScore"], 0) << "the stored figures wait for the round's end";
}

TEST_F(E2ePlay, EachDifficultyDrawsFromItsOwnRange) {
    const struct {
        const char* difficulty;
        int min, max;
    } cases[] = {{"easy", 1, 4}, {"hard", 1, 6}};
    for (const auto& c : cases) {
        // Each difficulty starts as a new player, so the board is drawn from its own range and not
        // carried over from the case before.
        std::filesystem::remove_all(data);
        const CliRun run = Run("settle\nstate\n", {"--seed", "7", "--difficulty", c.difficulty});
        ASSERT_EQ(run.status, 0) << run.err;
        const Json& s = run.states[0];
        EXPECT_EQ(s["difficulty"], c.difficulty);
        EXPECT_EQ(s["settings"]["difficulty"], c.difficulty);
        EXPECT_EQ(Spawned(s, 0), c.min);
        EXPECT_EQ(Spawned(s, 1), c.max);
        ExpectValuesIn(s, {c.min, c.max}, c.difficulty);
    }
    // This run relies on the loop's last case: hard was chosen there and the directory is left in
    // place. Reordering the cases changes the answer expected here.
    const CliRun normal = Run("settle\nstate\n");
    EXPECT_EQ(normal.states[0]["difficulty"], "hard") << "the choice is kept";
    const CliRun bad = Run("state\n", {"--difficulty", "nightmare"});
    EXPECT_EQ(bad.status, 2);
}

TEST_F(E2ePlay, AChangedDifficultyAppliesFromTheNextRound) {
    game::PlayerProgress record = Record(PairOfNines(), 0);
    // 5000 is far above what this short script can score, so it would stand out if it turned up as
    // the best for hard.
    record.bestScore = 5000;
    WriteRecord(record);
    const CliRun run = Run(std::string(kPlaying) +
                           "click settings\nsettle\ntoggle difficulty\nclick close\nsettle\nstate\n"
                           "tap 0 0\nsettle\nclick next\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["settings"]["difficulty"], "hard");
    EXPECT_EQ(run.states[0]["difficulty"], "normal");
    // The settings already say hard, but the round begun on normal keeps drawing up to 5; after
    // the win and the click on next the limit is 6.
    EXPECT_EQ(Spawned(run.states[0], 1), 5);
    EXPECT_EQ(run.states[1]["difficulty"], "hard");
    EXPECT_EQ(Spawned(run.states[1], 1), 6);
    // Each difficulty its own best: the record's is normal's, and hard's starts from the
    // score the won round carries over.
    EXPECT_EQ(run.states[0]["bestScore"], 5000);
    EXPECT_EQ(run.states[1]["best"]["normal"], 5000);
    EXPECT_EQ(run.states[1]["bestScore"], run.states[1]["score"]);
    EXPECT_LT(run.states[1]["bestScore"].get<int>(), 5000);
}

// ---- the hint --------------------------------------------------------------------------------

TEST_F(E2ePlay, AfterEightSecondsWithoutATapTheHintShowsTheStrongMoveUntilTheNextTap) {
    // The waits lie on both sides of the eight seconds: 7.5 shows nothing, one more makes 8.5 and
    // shows the hint. The second tap starts the count again, so a full 8.5 is needed before the
    // hint returns.
    WriteSaved(ThreeOnes(), 0);
    // (4, 4) merges nothing: the tap only starts the wait.
    const CliRun run = Run(std::string(kPlaying) + "tap 4 4\nwait 7.5\nstate\nwait 1\nstate\ntap 4 4\nstate\n"
                                                   "wait 8.5\nstate\ntap 0 0\nframes 1\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 5u);
    EXPECT_EQ(run.states[0]["hint"], nullptr) << "not before eight seconds";
    // The board's one group: the hint is one of its blocks, and the same one each time.
    const Json& shown = run.states[1]["hint"];
    EXPECT_TRUE(shown == Json::array({0, 0}) || shown == Json::array({0, 1}) || shown == Json::array({1, 0})) << shown;
    // No frame runs between the tap and this state, so the hint must go with the tap itself and
    // not at the next update.
    EXPECT_EQ(run.states[2]["hint"], nullptr) << "any tap puts it away";
    EXPECT_EQ(run.states[3]["hint"], shown);
    EXPECT_EQ(run.states[4]["hint"], nullptr) << "never during a turn";
}

TEST_F(E2ePlay, NoHintWhenSwitchedOffNorOnAResultScreen) {
    WriteSaved(ThreeOnes(), 0);
    const CliRun off = Run(std::string(kPlaying) + "wait 9\nstate\n", {"--hint", "off"});
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.states[0]["hint"], nullptr);

    WriteSaved(PairOfNines(), 0);
    const CliRun won = Run(std::string(kPlaying) + "tap 0 0\nsettle\nwait 9\nstate\n");
    ASSERT_EQ(won.status, 0) << won.err;
    // Confirms that the nine seconds were spent on the result screen; otherwise the missing hint
    // would say nothing about it.
    EXPECT_TRUE(HasScreen(won.states[0], "GameoverWin"));
    EXPECT_EQ(won.states[0]["hint"], nullptr);
}

}  // namespace
}  // namespace e2e
