// The score in view, through wobbly-cli: the HUD's score counts up in step with the bar next to
// the best score, the result screens show the round's score and the best, the record keeps the
// highest total ever reached, and a damaged file's fresh record keeps the best it still shows.
#include <cmath>
#include <string>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"
#include "game/flow/Encryptor.h"

namespace e2e {
namespace {

using E2eScore = CliTest;

// Over a saved round the start button offers to go on with it, naming the score it goes on from.
TEST_F(E2eScore, TheStartButtonOffersToContinueASavedRoundWithItsScore) {
    struct Case {
        const char* name;
        bool saved;
        int score;
        const char* caption;
    };
    for (const Case c : {Case{"no record", false, 0, "TAP TO START"}, Case{"a board at 0", true, 0, "TAP TO START"},
                         Case{"a round under way", true, 120, "CONTINUE  120"},
                         Case{"thousands", true, 12345, "CONTINUE  12,345"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        if (c.saved) WriteSaved(RowOfOnes(), c.score);
        const CliRun run = Run("settle\nstate\nclick start\nsettle\nstate\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.states[0]["start"], c.caption);
        EXPECT_TRUE(run.states[1]["start"].is_null()) << "the start screen has closed";
        EXPECT_EQ(run.states[1]["score"], c.score);
    }
}

TEST_F(E2eScore, TheHudScoreCountsUpInStepWithTheBarAndTheBestFollowsIt) {
    struct Case {
        const char* name;
        int best;          // in the saved record
        int bestAfter;     // shown and saved after the merge
    };
    for (const Case& c : {Case{"below the best", 150, 150}, Case{"a new best", 0, 115}}) {
        SCOPED_TRACE(c.name);
        game::PlayerProgress record = Record(RowOfOnes(), 100);
        record.bestScore = c.best;
        WriteRecord(record);
        std::string script = "settle\nclick start\nsettle\nstate\ntap 2 2\n";
        for (int i = 0; i < 90; ++i) script += "frames 1\nstate\n";
        script += "settle\nquit\n";
        const CliRun run = Run(script);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.states.size(), 91u);

        const Json& before = run.states[0]["hud"];
        EXPECT_EQ(before["score"], 100);
        EXPECT_EQ(before["best"], std::max(c.best, 100));
        bool counted = false;
        for (const Json& s : run.states) {
            const Json& hud = s["hud"];
            const int shown = hud["score"].get<int>();
            // Within level 0 of 500 points, the bar's share of 500 is the score.
            EXPECT_NEAR(shown, hud["progress"].get<double>() * 500.0, 1.0) << s.dump();
            EXPECT_EQ(hud["best"], std::max({c.best, 100, shown})) << s.dump();
            counted = counted || (shown > 100 && shown < 115);
        }
        EXPECT_TRUE(counted) << "the score counts up rather than jumping";
        EXPECT_EQ(run.states.back()["hud"]["score"], 115);
        EXPECT_EQ(run.states.back()["hud"]["best"], c.bestAfter);
        EXPECT_EQ(run.states.back()["bestScore"], c.bestAfter);
        EXPECT_EQ(Saved().bestScore, c.bestAfter) << "saved with the rest";
        std::filesystem::remove_all(data);
    }
}

TEST_F(E2eScore, TheResultScreensShowTheRoundsScoreAndTheBestWhichALossNeverLowers) {
    struct Case {
        const char* name;
        Layout board;
        int best;
        int roundScore, bestAfter;
        int nextScore;  // the running score of the round after
        bool newBest;   // the NEW BEST badge shows
    };
    // The saved rounds already stand at 200 and 300 points: a best between that and the round's
    // end is beaten only by this round's last merge.
    const Case cases[] = {
        {"won, a new best", WinningPair(), 250, 290, 290, 290, true},
        {"won, below the best", WinningPair(), 1000, 290, 1000, 290, false},
        {"lost, below the best", OneLastMerge(), 1000, 360, 1000, 0, false},
        {"lost, a new best", OneLastMerge(), 320, 360, 360, 0, true},
        {"lost, equal to the best", OneLastMerge(), 360, 360, 360, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerProgress record = Record(c.board, c.board == WinningPair() ? 200 : 300);
        record.bestScore = c.best;
        WriteRecord(record);
        const CliRun run = Run("settle\nclick start\nsettle\ntap 2 2\ntap 2 4\nsettle\nwait 1\nstate\n"
                               "click next\nsettle\nstate\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.states.size(), 2u);

        const Json& over = run.states[0];
        ASSERT_TRUE(over["result"].is_object()) << over.dump();
        EXPECT_EQ(over["result"]["score"], c.roundScore);
        EXPECT_EQ(over["result"]["best"], c.bestAfter);
        EXPECT_TRUE(over["result"]["level"].is_number());
        EXPECT_EQ(over["result"]["newBest"], c.newBest);
        // Only a loss takes the score away, and its screen says so.
        EXPECT_EQ(over["result"]["note"] != "", c.nextScore == 0) << over["result"].dump();

        const Json& next = run.states[1];
        EXPECT_EQ(next["state"], "Gameplay");
        EXPECT_TRUE(next["result"].is_null());
        EXPECT_EQ(next["hud"]["score"], c.nextScore);
        EXPECT_EQ(next["hud"]["best"], c.bestAfter);
        EXPECT_EQ(Saved().bestScore, c.bestAfter);
        std::filesystem::remove_all(data);
    }
}

// The result screen's level reads against the HUD the player just saw: a loss shows the level
// the round reached (the next round starts again from level 1), a win the level it leads to,
// captioned as such.
TEST_F(E2eScore, TheResultScreensLevelIsTheHudsOnALossAndTheNextOneOnAWin) {
    struct Case {
        const char* name;
        Layout board;
        int score;  // in the saved record: level 5 (HUD 6) and level 2 (HUD 3) of 500 points
        const char* caption;
        int shownOverHud;  // the result's level less the HUD's
    };
    const Case cases[] = {
        {"won", WinningPair(), 2700, "NEXT LEVEL", 1},
        {"lost", OneLastMerge(), 1200, "LEVEL", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRecord(Record(c.board, c.score));
        const CliRun run = Run("settle\nclick start\nsettle\nstate\ntap 2 2\ntap 2 4\nsettle\nwait 1\nstate\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.states.size(), 2u);
        const int hudLevel = std::stoi(run.states[0]["hud"]["level"].get<std::string>());
        const Json& result = run.states[1]["result"];
        ASSERT_TRUE(result.is_object()) << run.states[1].dump();
        EXPECT_EQ(result["level"], hudLevel + c.shownOverHud) << result.dump();
        EXPECT_EQ(result["levelCaption"], c.caption);
        std::filesystem::remove_all(data);
    }
}

// The web page saves at the end of every turn, so a save can land between a lost round's end
// and its result screen's first frame; the save carries out the loss's reset of the record,
// and the screen must still show the level and score the round ended on.
TEST_F(E2eScore, SavesWhileALostRoundEndsLeaveTheResultScreensFiguresAlone) {
    WriteRecord(Record(OneLastMerge(), 300));
    std::string script = "settle\nclick start\nsettle\ntap 2 4\n";
    for (int i = 0; i < 240; ++i) script += "frames 1\npause\nresume\n";
    script += "settle\nwait 1\nstate\nquit\n";
    const CliRun saving = Run(script);
    ASSERT_EQ(saving.status, 0) << saving.err;
    ASSERT_EQ(saving.states.size(), 1u);
    std::filesystem::remove_all(data);

    WriteRecord(Record(OneLastMerge(), 300));
    const CliRun plain = Run("settle\nclick start\nsettle\ntap 2 4\nsettle\nwait 1\nstate\nquit\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(plain.states.size(), 1u);

    const Json& over = saving.states[0];
    ASSERT_EQ(over["state"], "GameOverLose") << over.dump();
    ASSERT_TRUE(over["result"].is_object()) << over.dump();
    EXPECT_EQ(over["result"]["score"], 360);
    EXPECT_EQ(over["result"]["level"], plain.states[0]["result"]["level"]);
    EXPECT_EQ(over["result"]["best"], 360);
    EXPECT_EQ(Saved().currentScore, 0) << "the record itself is reset for the next round";
}

TEST_F(E2eScore, AFreshRecordInPlaceOfADamagedFileKeepsTheBestItStillShows) {
    const std::string brokenRecord = R"({"Level":0,"globalLevelDoneCount":3,"tutorialDone":false,"tiles":"oops",)"
                                     R"("currentScore":40,"bestScore":777,"score":40})";
    struct Case {
        const char* name;
        std::string content;
        int best;
    };
    const Case cases[] = {
        {"a record with a broken member", game::Encryptor::EncryptBase64(brokenRecord), 777},
        {"a record cut short", game::Encryptor::EncryptBase64(brokenRecord.substr(0, brokenRecord.size() - 12)), 777},
        {"the record without its Base64", brokenRecord, 777},
        {"nothing of a record", "not base64 at all %%%", 0},
        {"a best score out of range", game::Encryptor::EncryptBase64(R"({"bestScore":99999999999,"tiles":7})"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(data);
        std::ofstream(SaveFile(), std::ios::binary) << c.content;
        const CliRun run = Run("settle\nclick start\nsettle\nstate\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.states.size(), 1u);
        EXPECT_EQ(run.states[0]["score"], 0) << "the rest of the record starts fresh";
        EXPECT_EQ(run.states[0]["hud"]["best"], c.best);
        EXPECT_EQ(Saved().bestScore, c.best);
        EXPECT_EQ(ReadText(data / "kelopp.damaged-1"), c.content) << "the damaged file is kept as it was";
        std::filesystem::remove_all(data);
    }
}

}  // namespace
}  // namespace e2e
