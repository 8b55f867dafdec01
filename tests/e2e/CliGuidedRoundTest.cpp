// The first round that teaches, through wobbly-cli: a fresh record starts on the guided boards,
// which wait for their one tap, end without cost, can be skipped, resume where a player left,
// run once, and play again from the settings over a round that comes back untouched.
#include <string>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"
#include "game/flow/Encryptor.h"

namespace e2e {
namespace {

// Every run here passes these flags, so whether the lesson appears depends only on the record on
// disk. The tests vary that record and keep the command line fixed.
const std::vector<std::string> kTeaching = {"--seed", "7", "--first-round", "on"};

class E2eGuidedRound : public CliTest {
protected:
    // On a state whose "guided" is null, at("step") throws, so a lesson that has ended fails the
    // test instead of reading as step 0.
    static int Step(const Json& state) { return state.at("guided").at("step").get<int>(); }
};

TEST_F(E2eGuidedRound, AFreshRecordIsTaughtOnceAndTheLastBoardCostsNothing) {
    // The six state lines follow the taps: the first board, a tap off target, the merge that
    // brings up the second board, the merge that brings up the end, a tap on the end, and play
    // after the skip. A state line added in the middle shifts every index below.
    const CliRun run = Run("settle\nstate\ntap 0 0\nsettle\nstate\ntap 2 2\nsettle\nstate\ntap 2 2\nsettle\nstate\n"
                           "tap 1 1\nsettle\nstate\nclick skip\nsettle\nstate\n",
                           kTeaching);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    const Json& first = run.states[0];
    EXPECT_EQ(Step(first), 0);
    // Steps count from 0, so with three boards the end is step 2, the value checked after the
    // second merge.
    EXPECT_EQ(first["guided"]["boards"], 3) << "two teaching boards, as configured, and the end";
    EXPECT_EQ(first["guided"]["target"], Json::array({2, 2}));
    EXPECT_EQ(first["screens"], Json::array({"Gameplay"}));
    EXPECT_EQ(EqualPairs(BoardOf(first)), 1);

    // Everything but the taught block waits.
    EXPECT_EQ(Step(run.states[1]), 0);
    EXPECT_EQ(BoardOf(run.states[1]), BoardOf(first));

    EXPECT_EQ(Step(run.states[2]), 1);
    EXPECT_EQ(run.states[2]["links"], 2);

    const Json& end = run.states[3];
    EXPECT_EQ(Step(end), 2);
    EXPECT_TRUE(end["guided"]["target"].is_null());
    EXPECT_EQ(EqualPairs(BoardOf(end)), 0);
    EXPECT_EQ(end["state"], "Gameplay");
    EXPECT_FALSE(HasScreen(end, "GameoverLose")) << "the lesson's end is no lost round";
    // With no equal pair and no target left, a tap changes nothing here; only the skip leads on to
    // play.
    EXPECT_EQ(BoardOf(run.states[4]), BoardOf(end));

    const Json& playing = run.states[5];
    EXPECT_TRUE(playing["guided"].is_null());
    EXPECT_TRUE(Full(playing));
    EXPECT_EQ(playing["score"], 0) << "the lesson's points are not the player's";
    EXPECT_EQ(playing["stats"]["played"], 0) << "no guided board counts as a round";

    // Done is saved at once, before anything else saves.
    const game::PlayerProgress record = Saved();
    EXPECT_TRUE(record.tutorialDone);
    // Counts the boards merged, not the end: two here, one when the player leaves after the first
    // merge, none when the first board is skipped.
    EXPECT_EQ(record.finishedTutorials, 2);
    EXPECT_EQ(record.bestScore, 0);

    // A second run over the same data directory, so it reads the record the first one left.
    const CliRun again = Run("settle\nstate\n", kTeaching);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(again.states[0]["guided"].is_null());
    EXPECT_EQ(again.states[0]["screens"], Json::array({"Tutorial"}));
}

// The skip sets tutorialDone without raising finishedTutorials, so the flag, not the count, says
// that the lesson is over.
TEST_F(E2eGuidedRound, SkippedOnItsFirstBoardItIsDoneAndPlayBegins) {
    const CliRun run = Run("settle\nclick skip\nsettle\nstate\ntap 2 2\nsettle\nstate\n", kTeaching);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.states[0]["guided"].is_null());
    EXPECT_TRUE(Full(run.states[0]));
    EXPECT_EQ(run.states[0]["state"], "Gameplay");
    const game::PlayerProgress record = Saved();
    EXPECT_TRUE(record.tutorialDone);
    EXPECT_EQ(record.finishedTutorials, 0);
}

TEST_F(E2eGuidedRound, LeftHalfWayItComesBackOnTheBoardReached) {
    const CliRun left = Run("settle\ntap 2 2\nsettle\nstate\nquit\n", kTeaching);
    ASSERT_EQ(left.status, 0) << left.err;
    EXPECT_EQ(Step(left.states[0]), 1);
    const game::PlayerProgress record = Saved();
    EXPECT_FALSE(record.tutorialDone);
    EXPECT_EQ(record.finishedTutorials, 1);
    EXPECT_TRUE(record.tiles.empty()) << "a guided board is never saved as the player's";

    // The saved count of 1 is what brings the lesson back at step 1.
    const CliRun back = Run("settle\nstate\n", kTeaching);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(Step(back.states[0]), 1);
}

// Records written before the lesson existed have tutorialDone false; one with play in it is
// not taught again.
TEST_F(E2eGuidedRound, ARecordWithPlayInItIsNotTaught) {
    struct Case {
        const char* name;
        bool board;
        int roundsBegun;
    };
    // Each case carries one sign of play and lacks the other, so either must be enough by itself
    // to hold the lesson back.
    for (const Case c : {Case{"a saved board", true, 0}, Case{"rounds begun", false, 3}}) {
        SCOPED_TRACE(c.name);
        // Clears the first case's saved board, which would otherwise still be there when rounds
        // begun is tested alone.
        std::filesystem::remove_all(data);
        game::PlayerProgress p = c.board ? Record(RowOfOnes(), 120) : game::PlayerProgress{};
        p.globalLevelDoneCount = c.roundsBegun;
        WriteRecord(p);
        const CliRun run = Run("settle\nstate\n", kTeaching);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.states[0]["guided"].is_null());
        EXPECT_EQ(run.states[0]["screens"], Json::array({"Tutorial"}));
    }
}

TEST_F(E2eGuidedRound, PlayedAgainFromTheSettingsTheRoundComesBackUntouched) {
    game::PlayerProgress p = Record(RowOfOnes(), 120);
    p.tutorialDone = true;
    p.finishedTutorials = 2;
    WriteRecord(p);
    // The first state is taken in the player's round, the second on the lesson's first board. The
    // tap then merges that board, so the quit comes with the lesson under way.
    const CliRun run = Run(std::string(kPlaying) + "state\nclick settings\nsettle\ntoggle lesson\nsettle\nstate\n" +
                               "tap 2 2\nsettle\nquit\n",
                           kTeaching);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    const Json& before = run.states[0];
    // A replay starts at step 0 even though the record already counts two finished boards.
    EXPECT_EQ(Step(run.states[1]), 0);
    EXPECT_FALSE(HasScreen(run.states[1], "Settings"));
    // Quit half-way through the lesson: the file holds the player's own round.
    const game::PlayerProgress kept = Saved();
    EXPECT_EQ(SavedLayout(kept), BoardOf(before));
    EXPECT_EQ(kept.currentScore, 120);

    const CliRun back = Run("settle\nstate\n" + std::string("click start\nsettle\nstate\n"), kTeaching);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_TRUE(back.states[0]["guided"].is_null()) << "a lesson played again does not come back by itself";
    EXPECT_EQ(BoardOf(back.states[1]), BoardOf(before));
    EXPECT_EQ(back.states[1]["score"], 120);
}

// The record keeps the members, in the order, it had before the lesson used two of them.
TEST_F(E2eGuidedRound, TheFinishedLessonsRecordHasTheSameMembersAsAFreshOne) {
    const CliRun run = Run("settle\nclick skip\nsettle\nquit\n", kTeaching);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto members = [](const std::string& fileText) {
        std::vector<std::string> names;
        // ordered_json keeps the members in file order, where plain json would sort them by name
        // and hide a change of order.
        const auto record = nlohmann::ordered_json::parse(game::Encryptor::DecryptBase64(fileText));
        for (const auto& item : record.items()) names.push_back(item.key());
        return names;
    };
    // Must be read before the directory is removed, since the fresh record goes to the same file.
    const std::vector<std::string> written = members(ReadText(SaveFile()));
    std::filesystem::remove_all(data);
    WriteRecord(game::PlayerProgress{});
    EXPECT_EQ(written, members(ReadText(SaveFile())));
}

}  // namespace
}  // namespace e2e
