// The daily board through wobbly-cli: the HUD says whose board it is, the way back to the main
// game, a reload that comes back to it, the copied share line, the day's one scored try and
// the streak of days.
#include <string>
#include <utility>

#include "engine/io/PreferenceStore.h"

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"

namespace e2e {
namespace {

const char* const kDay = "2026-12-24";

// A tap on every tile, passes times over, in column order or from the last column back.
std::string TapEveryTile(int passes, bool backwards = false) {
    std::string script;
    for (int pass = 0; pass < passes; ++pass)
        for (int k = 0; k < 5; ++k) {
            const int c = backwards ? 4 - k : k;
            for (int r = 0; r < 5; ++r) script += "tap " + std::to_string(c) + " " + std::to_string(r) + "\nsettle\n";
        }
    return script;
}

// Enough taps to end any daily round, and the moment its result screen takes to settle.
std::string PlayToTheEnd(bool backwards = false) { return TapEveryTile(40, backwards) + "wait 1\n"; }

bool OnResult(const Json& state) { return HasScreen(state, "GameoverWin") || HasScreen(state, "GameoverLose"); }

class E2eDaily : public CliTest {
protected:
    CliRun OnDay(const std::string& script, const std::string& day = kDay) { return Run(script, {"--seed", "5", "--date", day}); }
};

// ---- no trap ---------------------------------------------------------------------------------

TEST_F(E2eDaily, TheHudSaysItIsTheDailyAndWhichDay) {
    const CliRun run = OnDay(std::string(kPlaying) + "state\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.states[0]["hud"]["daily"], "") << "the main game carries no daily tag";
    EXPECT_FALSE(run.states[0]["hud"]["mainGame"]);

    std::filesystem::remove_all(data);
    const CliRun daily = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\nstate\n");
    ASSERT_EQ(daily.status, 0) << daily.err;
    EXPECT_EQ(daily.states[0]["hud"]["daily"], "DAILY 2026-12-24");
    EXPECT_TRUE(daily.states[0]["hud"]["mainGame"]) << "a way back to the main game";
}

TEST_F(E2eDaily, TheMainGameIsOnePressAwayAndTheDailyWaitsForTheReturn) {
    WriteSaved(ThreeOnes(), 1234);
    const CliRun away = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + TapEveryTile(1) + "state\nclick main\nsettle\nstate\nquit\n");
    ASSERT_EQ(away.status, 0) << away.err;
    ASSERT_EQ(away.states.size(), 2u);
    const Json& daily = away.states[0];
    const Json& main = away.states[1];
    ASSERT_GT(daily["score"].get<int>(), 0) << "the daily board was played";
    EXPECT_EQ(main["daily"], nullptr);
    EXPECT_EQ(BoardOf(main), ThreeOnes()) << "the main round comes back as it was";
    EXPECT_EQ(main["score"], 1234);
    EXPECT_EQ(main["hud"]["daily"], "");
    EXPECT_TRUE(HasScreen(main, "Gameplay"));
    EXPECT_EQ(SavedLayout(Saved()), ThreeOnes());

    // A new run starts in the main game; the daily button brings the daily round back as left.
    const CliRun back = OnDay("settle\nstate\nclick daily\nsettle\nclick today\nsettle\nstate\n");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_TRUE(HasScreen(back.states[0], "Tutorial"));
    EXPECT_EQ(back.states[0]["daily"], nullptr);
    EXPECT_EQ(BoardOf(back.states[1]), BoardOf(daily));
    EXPECT_EQ(back.states[1]["score"], daily["score"]);
    EXPECT_EQ(back.states[1]["daily"]["try"], "scored") << "it is still the day's one scored try";
}

// A press on MAIN while a merge is still moving waits for the board to come to rest: the daily
// round kept then is a whole board with the merge's score.
TEST_F(E2eDaily, LeavingDuringAMergeKeepsTheDailyBoardWhole) {
    const CliRun look = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\nstate\n");
    ASSERT_EQ(look.status, 0) << look.err;
    const Layout board = BoardOf(look.states[0]);
    int column = -1, row = -1;
    for (int c = 0; c < 5 && column < 0; ++c)
        for (int r = 0; r < 5 && column < 0; ++r)
            if ((c + 1 < 5 && board[c][r] == board[c + 1][r]) || (r + 1 < 5 && board[c][r] == board[c][r + 1])) column = c, row = r;
    ASSERT_GE(column, 0) << "the day's board has a group to merge";

    std::filesystem::remove_all(data);
    WriteSaved(ThreeOnes(), 1234);
    const std::string tap = "tap " + std::to_string(column) + " " + std::to_string(row) + "\n";
    const CliRun left = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + tap + "frames 2\nclick main\nsettle\nstate\nquit\n");
    ASSERT_EQ(left.status, 0) << left.err;
    EXPECT_EQ(BoardOf(left.states[0]), ThreeOnes());
    EXPECT_EQ(left.states[0]["score"], 1234);
    const CliRun back = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\nstate\n");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_TRUE(Full(back.states[0])) << back.states[0].dump();
    EXPECT_GT(back.states[0]["score"].get<int>(), 0) << "the merge's score came along";
}

TEST_F(E2eDaily, AReloadDuringTheDailyComesBackToIt) {
    WriteSaved(ThreeOnes(), 1234);
    const CliRun before = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + TapEveryTile(1) + "state\nquit\n");
    ASSERT_EQ(before.status, 0) << before.err;
    const Json& left = before.states[0];
    ASSERT_GT(left["score"].get<int>(), 0);

    const CliRun after = OnDay("settle\nstate\nclick main\nsettle\nstate\n");
    ASSERT_EQ(after.status, 0) << after.err;
    const Json& resumed = after.states[0];
    EXPECT_EQ(resumed["daily"]["date"], kDay);
    EXPECT_EQ(BoardOf(resumed), BoardOf(left));
    EXPECT_EQ(resumed["score"], left["score"]);
    EXPECT_EQ(resumed["hud"]["daily"], "DAILY 2026-12-24");
    EXPECT_FALSE(HasScreen(resumed, "Tutorial")) << "straight back into the round";
    EXPECT_EQ(BoardOf(after.states[1]), ThreeOnes()) << "the main game was kept all along";
    EXPECT_EQ(after.states[1]["score"], 1234);
}

TEST_F(E2eDaily, TheShareLineSaysWhenItIsCopied) {
    const CliRun scored = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + PlayToTheEnd() + "state\nclick share\nsettle\nstate\n");
    ASSERT_EQ(scored.status, 0) << scored.err;
    const Json& end = scored.states[0];
    ASSERT_TRUE(OnResult(end)) << end.dump();
    EXPECT_EQ(end["clipboard"], end["share"]);
    EXPECT_EQ(end["result"]["share"], "Copied") << "the copy as the round ended is confirmed";
    EXPECT_EQ(scored.states[1]["result"]["share"], "Copied");

    // Practice copies nothing by itself: the button offers the day's line, and says so once pressed.
    const CliRun practice = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + PlayToTheEnd() + "state\nclick share\nsettle\nstate\n");
    ASSERT_EQ(practice.status, 0) << practice.err;
    EXPECT_EQ(practice.states[0]["clipboard"], "");
    EXPECT_EQ(practice.states[0]["result"]["share"], "SHARE");
    EXPECT_EQ(practice.states[1]["result"]["share"], "Copied");
    EXPECT_EQ(practice.states[1]["clipboard"], end["share"]);

    const CliRun main = OnDay(std::string(kPlaying) + "state\n");
    EXPECT_EQ(main.states[0]["result"], nullptr);
}

// Whether the line reached the clipboard is said over the buttons, and a refusal (a browser
// outside a gesture) is said as such, never as "Copied", with SHARE offered again.
struct CopyCase {
    const char* name;
    bool practice;         // a second round of the day, which copies only on a press
    bool refuseAtEnd;      // the clipboard turns down what the round's end copies
    bool refuseOnPress;    // and what the SHARE press copies
    const char* endShare;  // the button's caption, then the strip's text, as the result shows
    const char* endNote;
    const char* pressedShare;
    const char* pressedNote;
};

TEST_F(E2eDaily, TheResultSaysWhetherTheLineReachedTheClipboard) {
    const char* const copied = "Copied to your clipboard";
    const char* const refused = "Not copied: press SHARE to try again";
    const CopyCase cases[] = {
        {"scored, copied", false, false, false, "Copied", copied, "Copied", copied},
        {"scored, refused at the end, copied on a press", false, true, false, "SHARE", refused, "Copied", copied},
        {"scored, refused every time", false, true, true, "SHARE", refused, "SHARE", refused},
        {"practice, copied on a press", true, false, false, "SHARE", "", "Copied", copied},
        {"practice, refused on a press", true, false, true, "SHARE", "", "SHARE", refused},
    };
    const std::string daily = "settle\nclick daily\nsettle\nclick today\nsettle\n";
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        if (c.practice) {
            ASSERT_EQ(OnDay(daily + PlayToTheEnd()).status, 0) << "the day's scored try";
        }
        const std::string atEnd = c.refuseAtEnd ? "clipboard refuse\n" : "clipboard allow\n";
        const std::string onPress = c.refuseOnPress ? "clipboard refuse\n" : "clipboard allow\n";
        const CliRun run = OnDay(atEnd + daily + PlayToTheEnd() + "state\n" + onPress + "click share\nsettle\nstate\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.states.size(), 2u);
        const Json& end = run.states[0];
        ASSERT_TRUE(OnResult(end)) << end.dump();
        EXPECT_EQ(end["result"]["share"], c.endShare);
        EXPECT_EQ(end["result"]["copy"], c.endNote);
        EXPECT_EQ(run.states[1]["result"]["share"], c.pressedShare);
        EXPECT_EQ(run.states[1]["result"]["copy"], c.pressedNote);
        EXPECT_EQ(run.states[1]["clipboard"], end["share"]) << "the line was handed over each time";
    }
}

// A browser answers a copy a moment later: a result that said "Copied" stops saying it.
TEST_F(E2eDaily, ARefusalThatComesLateTakesBackTheCopied) {
    const CliRun run = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + PlayToTheEnd() +
                             "state\nclipboard refuse-last\nframes 1\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    ASSERT_TRUE(OnResult(run.states[0])) << run.states[0].dump();
    EXPECT_EQ(run.states[0]["result"]["share"], "Copied");
    EXPECT_EQ(run.states[1]["result"]["share"], "SHARE");
    EXPECT_EQ(run.states[1]["result"]["copy"], "Not copied: press SHARE to try again");
}

TEST_F(E2eDaily, TheMainGamesResultHasNoCopyStrip) {
    WriteSaved(OneLastMerge(), 100);
    const CliRun run = OnDay(std::string(kPlaying) + "tap 2 4\nsettle\nwait 1\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(OnResult(run.states[0])) << run.states[0].dump();
    EXPECT_EQ(run.states[0]["result"]["copy"], "");
}

// ---- one scored try a day --------------------------------------------------------------------

TEST_F(E2eDaily, TheSecondTryOfADayIsPracticeAndLeavesTheScoredResult) {
    const CliRun first = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\nstate\n" + PlayToTheEnd() + "state\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.states[0]["daily"]["try"], "scored");
    const Json& scored = first.states[1];
    ASSERT_TRUE(OnResult(scored));
    EXPECT_EQ(scored["result"]["streak"], "DAILY STREAK 1 - BEST 1");
    EXPECT_EQ(scored["dailyStreak"], Json::parse(R"({"current":1,"best":1})"));

    const CliRun second = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\nstate\n" + PlayToTheEnd(true) + "state\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.states[0]["daily"]["try"], "practice");
    EXPECT_EQ(second.states[0]["hud"]["daily"], "DAILY 2026-12-24 - PRACTICE");
    const Json& practice = second.states[1];
    ASSERT_TRUE(OnResult(practice));
    EXPECT_EQ(practice["result"]["streak"], "PRACTICE, NOT SCORED - DAILY STREAK 1 - BEST 1");
    EXPECT_EQ(practice["share"], scored["share"]) << "the day's scored result is the one shared";
    EXPECT_EQ(practice["dailyStreak"], scored["dailyStreak"]) << "practice is no second day";
}

TEST_F(E2eDaily, QuittingTheScoredTryHalfWayDoesNotMakeItPractice) {
    ASSERT_EQ(OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + TapEveryTile(1) + "quit\n").status, 0);
    const CliRun resumed = OnDay("settle\nstate\n" + PlayToTheEnd() + "state\n");
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(resumed.states[0]["daily"]["try"], "scored");
    EXPECT_EQ(resumed.states[1]["dailyStreak"]["current"], 1);
    EXPECT_EQ(resumed.states[1]["clipboard"], resumed.states[1]["share"]);
    const CliRun again = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\nstate\n");
    EXPECT_EQ(again.states[0]["daily"]["try"], "practice");
}

TEST_F(E2eDaily, StreaksRunOverConsecutiveDaysAndAMissedDayEndsThem) {
    const std::string play = "settle\nstate\nclick daily\nsettle\nclick today\nsettle\n" + PlayToTheEnd() + "state\n";
    const struct {
        const char* day;
        int before, after, best;
    } days[] = {
        {"2026-12-30", 0, 1, 1},
        {"2026-12-31", 1, 2, 2},
        {"2027-01-01", 2, 3, 3},  // a year's end does not break it
        {"2027-01-03", 0, 1, 3},  // the 2nd was missed
    };
    for (const auto& d : days) {
        const CliRun run = OnDay(play, d.day);
        ASSERT_EQ(run.status, 0) << d.day << run.err;
        EXPECT_EQ(run.states[0]["dailyStreak"]["current"], d.before) << d.day;
        EXPECT_EQ(run.states[1]["dailyStreak"]["current"], d.after) << d.day;
        EXPECT_EQ(run.states[1]["dailyStreak"]["best"], d.best) << d.day;
        const std::string share = run.states[1]["share"].get<std::string>();
        EXPECT_NE(share.find(std::string("daily ") + d.day + ":"), std::string::npos) << share;
        EXPECT_NE(share.find(", streak " + std::to_string(d.after)), std::string::npos) << share;
    }
    const CliRun stats = OnDay("settle\nclick stats\nsettle\nstate\n", "2027-01-04");
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_EQ(stats.states[0]["statsScreen"]["Daily streak"], "1");
    EXPECT_EQ(stats.states[0]["statsScreen"]["Best daily streak"], "3");
    const CliRun later = OnDay("settle\nclick stats\nsettle\nstate\n", "2027-01-05");
    EXPECT_EQ(later.states[0]["statsScreen"]["Daily streak"], "0") << "the 4th was missed";
}

TEST_F(E2eDaily, ARoundThatCrossesMidnightCountsForTheDayItStarted) {
    const CliRun run = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + TapEveryTile(1) + "date 2026-12-25\n" + PlayToTheEnd() + "state\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json& end = run.states[0];
    ASSERT_TRUE(OnResult(end));
    EXPECT_NE(end["share"].get<std::string>().find("daily 2026-12-24:"), std::string::npos) << end["share"];
    EXPECT_EQ(end["dailyStreak"]["current"], 1) << "yesterday's board keeps the streak running today";

    const CliRun today = OnDay("settle\nclick daily\nsettle\nclick today\nsettle\nstate\n", "2026-12-25");
    EXPECT_EQ(today.states[0]["daily"]["date"], "2026-12-25");
    EXPECT_EQ(today.states[0]["daily"]["try"], "scored") << "the new day has its own scored try";
}

// ---- a round that comes back -----------------------------------------------------------------

// The taps of TapEveryTile(passes), cut after `cut` of them: the first part and the rest.
std::pair<std::string, std::string> TapsCutAt(int passes, int cut) {
    std::string first, rest;
    int at = 0;
    for (int pass = 0; pass < passes; ++pass)
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r, ++at)
                (at < cut ? first : rest) += "tap " + std::to_string(c) + " " + std::to_string(r) + "\nsettle\n";
    return {first, rest};
}

// A daily round left half-way, by a quit or for the main game, goes on with the new blocks the
// unbroken round meets: the same taps end on the same board, score and replay.
TEST_F(E2eDaily, ADailyRoundThatComesBackDrawsTheBlocksOfTheUnbrokenRound) {
    const std::string open = "settle\nclick daily\nsettle\nclick today\nsettle\n";
    const struct {
        const char* day;
        int cut;
        bool viaMain;  // left for the main game and picked again, else quit and started again
    } cases[] = {
        {"2026-12-24", 3, false},
        {"2027-01-01", 12, false},
        {"2026-03-14", 21, true},
        {"2026-08-02", 9, true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.day) + " cut after " + std::to_string(c.cut) + (c.viaMain ? " via MAIN" : " via quit");
        const auto [first, rest] = TapsCutAt(2, c.cut);
        std::filesystem::remove_all(data);
        const CliRun unbroken = OnDay(open + first + "state\n" + rest + "state\n", c.day);
        ASSERT_EQ(unbroken.status, 0) << what << unbroken.err;
        ASSERT_EQ(unbroken.states.size(), 2u) << what;
        ASSERT_FALSE(OnResult(unbroken.states[0])) << what << ": the round is still on at the cut";
        ASSERT_GT(unbroken.states[0]["score"].get<int>(), 0) << what << ": the cut comes after a merge";

        std::filesystem::remove_all(data);
        CliRun second;
        // Back from the main game, the daily board is one start away: the daily screen's.
        ASSERT_EQ(OnDay(open + first + (c.viaMain ? "click main\nsettle\n" : "") + "quit\n", c.day).status, 0) << what;
        second = OnDay((c.viaMain ? open : std::string("settle\n")) + rest + "state\n", c.day);
        ASSERT_EQ(second.status, 0) << what << second.err;
        ASSERT_EQ(second.states.size(), 1u) << what;
        const Json& end = second.states[0];
        const Json& expected = unbroken.states[1];
        EXPECT_EQ(BoardOf(end), BoardOf(expected)) << what;
        EXPECT_EQ(end["score"], expected["score"]) << what;
        EXPECT_EQ(end["replay"], expected["replay"]) << what << ": the replay still starts from the day's first board";
        EXPECT_EQ(end["daily"]["try"], "scored") << what;
    }
}

// A kept round from before its sequence was noted still comes back: its board and score, with
// the day's blocks drawn from the start as then.
TEST_F(E2eDaily, ADailyRoundKeptWithoutItsSequenceStillComesBack) {
    ASSERT_EQ(OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + TapEveryTile(1) + "state\nquit\n").status, 0);
    {
        engine::PreferenceStore store(data / engine::PreferenceStore::kFileName);
        ASSERT_TRUE(store.HasKey("daily.round"));
        Json kept = Json::parse(store.GetString("daily.round"));
        ASSERT_TRUE(kept.contains("draws")) << kept.dump();
        kept.erase("draws");
        kept.erase("replay");
        store.SetString("daily.round", kept.dump());
    }
    const int keptScore = Json::parse(engine::PreferenceStore(data / engine::PreferenceStore::kFileName).GetString("daily.round"))["score"];

    const CliRun back = OnDay("settle\nstate\n" + TapEveryTile(1) + "state\n");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.states[0]["daily"]["date"], kDay);
    EXPECT_EQ(back.states[0]["score"], keptScore);
    EXPECT_EQ(back.states[0]["daily"]["try"], "scored");
}

// Practice on a past day leaves today's scored try where it was, whether the practice ends or
// the game is quit in the middle of it.
TEST_F(E2eDaily, APastDaysPracticeKeepsTodaysHalfPlayedScoredTry) {
    const std::string today = "settle\nclick daily\nsettle\nclick today\nsettle\n";
    const std::string past = "click daily\nsettle\npick 2026-12-20\nsettle\n";
    for (const bool quitDuringPractice : {false, true}) {
        const std::string what = quitDuringPractice ? "quit during the practice" : "practice played to its end";
        std::filesystem::remove_all(data);
        const CliRun first = OnDay(today + TapEveryTile(1) + "state\nclick main\nsettle\nquit\n");
        ASSERT_EQ(first.status, 0) << what << first.err;
        const Json& left = first.states[0];
        ASSERT_GT(left["score"].get<int>(), 0) << what;
        const std::string practice = quitDuringPractice ? TapEveryTile(1) : PlayToTheEnd() + "click next\nsettle\n";
        const CliRun played = OnDay("settle\n" + past + "state\n" + practice + "quit\n");
        ASSERT_EQ(played.status, 0) << what << played.err;
        EXPECT_EQ(played.states[0]["daily"]["try"], "practice") << what;
        // A practice round quit half-way comes back at the next start; MAIN leaves it.
        if (quitDuringPractice) {
            ASSERT_EQ(OnDay("settle\nclick main\nsettle\nquit\n").status, 0) << what;
        }

        const CliRun again = OnDay("settle\n" + today + "state\n");
        ASSERT_EQ(again.status, 0) << what << again.err;
        const Json& resumed = again.states[0];
        EXPECT_EQ(resumed["daily"]["date"], kDay) << what;
        EXPECT_EQ(resumed["daily"]["try"], "scored") << what << ": the practice did not cost today's try";
        EXPECT_EQ(BoardOf(resumed), BoardOf(left)) << what;
        EXPECT_EQ(resumed["score"], left["score"]) << what;
    }
}

// Back and forth between today's half-played scored try and past days' practice: the try is
// set aside each time, comes back as it was left, and the archive says it waits.
TEST_F(E2eDaily, SwitchingBetweenTodaysScoredTryAndPracticeNeverLosesItNorScoresASecondOne) {
    // Each run starts on the start screen, where the daily screen is, and leaves by MAIN.
    const auto session = [this](const std::string& script) {
        CliRun run = OnDay("settle\nclick daily\nsettle\n" + script + "click main\nsettle\nquit\n");
        EXPECT_EQ(run.status, 0) << script << run.err;
        return run;
    };
    const CliRun first = session("click today\nsettle\n" + TapEveryTile(1) + "state\n");
    ASSERT_EQ(first.states.size(), 1u);
    const Json& left = first.states[0];
    ASSERT_EQ(left["daily"]["try"], "scored");
    session("pick 2026-12-20\nsettle\n" + TapEveryTile(1));
    const CliRun listed = session("state\npick 2026-12-19\nsettle\n" + TapEveryTile(1));
    EXPECT_EQ(listed.states.at(0)["archive"]["rows"][0]["result"], "CONTINUE");
    const CliRun back = session("click today\nsettle\nstate\n");
    EXPECT_EQ(back.states.at(0)["daily"]["try"], "scored");
    EXPECT_EQ(BoardOf(back.states.at(0)), BoardOf(left));
    EXPECT_EQ(back.states.at(0)["score"], left["score"]);
    session("pick 2026-12-21\nsettle\n");

    // Taken up again in a run that is cut off before it saves anything.
    const CliRun cut = OnDay("settle\nclick daily\nsettle\nstate\nclick today\nsettle\nstate\n");
    ASSERT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.states[0]["archive"]["rows"][0]["result"], "CONTINUE") << "the try waits while a past day is left";
    EXPECT_EQ(cut.states[1]["daily"]["try"], "scored");
    EXPECT_EQ(BoardOf(cut.states[1]), BoardOf(left));

    const CliRun after = OnDay("settle\nstate\n" + PlayToTheEnd() + "state\n");
    ASSERT_EQ(after.status, 0) << after.err;
    ASSERT_TRUE(after.states[0]["daily"].is_object()) << "the cut-off run's try comes back at start";
    EXPECT_EQ(after.states[0]["daily"]["try"], "scored") << "the cut-off run's try comes back, not a fresh one";
    EXPECT_EQ(BoardOf(after.states[0]), BoardOf(left));
    EXPECT_EQ(after.states[1]["dailyStreak"]["current"], 1);
    const CliRun again = OnDay("settle\nclick daily\nsettle\nstate\nclick today\nsettle\nstate\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.states[0]["archive"]["rows"][0]["result"].get<std::string>().find(" - block "), std::string::npos);
    EXPECT_EQ(again.states[1]["daily"]["try"], "practice") << "one scored try a day";
}

// A link's day opens its board at start: a past day as practice, today's as the scored try, a
// day still to come not at all.
TEST_F(E2eDaily, ALinksDayOpensItsBoardAsPracticeUnlessItIsToday) {
    const struct {
        const char* linked;
        const char* daily;  // the board that opens, null for none
        const char* tryKind;
    } cases[] = {
        {"2026-12-20", "2026-12-20", "practice"},
        {"2025-06-01", "2025-06-01", "practice"},
        {kDay, kDay, "scored"},
        {"2026-12-25", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(data);
        const CliRun run = Run("settle\nstate\n", {"--seed", "5", "--date", kDay, "--link-date", c.linked});
        ASSERT_EQ(run.status, 0) << c.linked << run.err;
        const Json& state = run.states[0];
        if (!c.daily) {
            EXPECT_EQ(state["daily"], nullptr) << c.linked;
            EXPECT_TRUE(HasScreen(state, "Tutorial")) << c.linked << ": the start screen as without the link";
            continue;
        }
        EXPECT_EQ(state["daily"]["date"], c.daily) << c.linked;
        EXPECT_EQ(state["daily"]["try"], c.tryKind) << c.linked;
        EXPECT_TRUE(HasScreen(state, "Gameplay")) << c.linked;
    }
    // Once today's scored try is over, today's link plays practice like the daily screen.
    std::filesystem::remove_all(data);
    ASSERT_EQ(OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + PlayToTheEnd()).status, 0);
    const CliRun again = Run("settle\nstate\n", {"--seed", "5", "--date", kDay, "--link-date", kDay});
    EXPECT_EQ(again.states[0]["daily"]["try"], "practice");
}

// ---- the archive -----------------------------------------------------------------------------

TEST_F(E2eDaily, TheArchiveListsTodayFirstAndThirtyDaysBeforeAndPlaysThemAsPractice) {
    ASSERT_EQ(OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + PlayToTheEnd() + "state\n", "2026-12-03").status, 0);
    const CliRun list = OnDay("settle\nclick daily\nsettle\nstate\nclick older\nsettle\nstate\n"
                              "click older\nclick older\nclick older\nclick older\nsettle\nstate\n");
    ASSERT_EQ(list.status, 0) << list.err;
    const Json& first = list.states[0]["archive"];
    EXPECT_EQ(first["days"], 31);
    EXPECT_EQ(first["page"], 0);
    EXPECT_EQ(first["rows"][0]["date"], "2026-12-24  TODAY");
    EXPECT_EQ(first["rows"][0]["result"], "PLAY");
    EXPECT_EQ(first["rows"][1]["date"], "2026-12-23");
    EXPECT_EQ(first["rows"][1]["result"], "PRACTICE");
    EXPECT_EQ(list.states[1]["archive"]["rows"][0]["date"], "2026-12-18");
    const Json& last = list.states[2]["archive"];
    EXPECT_EQ(last["page"], last["pages"].get<int>() - 1);
    EXPECT_EQ(last["rows"].back()["date"], "2026-11-24") << "thirty days back";
    // The 3rd's scored round shows on its row: on the fourth page, third from the top.
    const CliRun played = OnDay("settle\nclick daily\nsettle\nclick older\nclick older\nclick older\nsettle\nstate\n");
    const Json& rows = played.states[0]["archive"]["rows"];
    ASSERT_EQ(rows[3]["date"], "2026-12-03");
    EXPECT_NE(rows[3]["result"].get<std::string>().find(" - block "), std::string::npos) << rows[3];

    const CliRun past = OnDay("settle\nclick daily\nsettle\npick 2026-12-20\nsettle\nstate\n" + PlayToTheEnd() + "state\n");
    ASSERT_EQ(past.status, 0) << past.err;
    EXPECT_EQ(past.states[0]["daily"]["date"], "2026-12-20");
    EXPECT_EQ(past.states[0]["daily"]["try"], "practice");
    EXPECT_EQ(past.states[0]["hud"]["daily"], "DAILY 2026-12-20 - PRACTICE");
    ASSERT_TRUE(OnResult(past.states[1]));
    EXPECT_EQ(past.states[1]["dailyStreak"]["current"], 0) << "practice on a past day makes no streak";
    EXPECT_EQ(past.states[1]["share"], nullptr) << "a day without a scored round has nothing to share";
    const CliRun after = OnDay("settle\nclick daily\nsettle\nstate\n");
    EXPECT_EQ(after.states[0]["archive"]["rows"][0]["result"], "PLAY") << "today's scored try is still to come";
    ASSERT_EQ(OnDay("settle\nclick daily\nsettle\nclick today\nsettle\n" + TapEveryTile(1) + "click main\nsettle\nquit\n").status, 0);
    const CliRun halfPlayed = OnDay("settle\nclick daily\nsettle\nstate\n");
    ASSERT_EQ(halfPlayed.states.size(), 1u) << halfPlayed.err;
    EXPECT_EQ(halfPlayed.states[0]["archive"]["rows"][0]["result"], "CONTINUE") << "today's scored try waits half-played";

    const CliRun samePage = OnDay("settle\nclick daily\nsettle\npick 2026-11-24\n");
    EXPECT_EQ(samePage.status, 2) << "only a row on the open page can be pressed";
    EXPECT_NE(samePage.err.find("pick 2026-11-24"), std::string::npos) << samePage.err;
}

}  // namespace
}  // namespace e2e
