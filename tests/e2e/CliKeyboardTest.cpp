// Playing by keyboard alone through wobbly-cli: Tab and Enter press the buttons, the arrows move
// the board's cursor and Enter taps under it, Escape closes a popup or answers its question no,
// and neither cursor nor focus ring shows before a key is used or after the pointer is.
#include <algorithm>
#include <string>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"

namespace e2e {
namespace {

// Adds nothing to CliTest but a suite name of its own, which SetUp puts into the test's folder
// name.
class E2eKeyboard : public CliTest {};

TEST_F(E2eKeyboard, ARoundIsWonByKeysAlone) {
    WriteSaved(PairOfNines(), 0);
    // The six state commands give the indexes 0 to 5 used below; a state added in the middle
    // shifts those after it.
    const CliRun run = Run(
        "settle\nstate\n"
        "key tab\nstate\nkey tab\nstate\nkey enter\nsettle\nstate\n"
        "key left\nkey left\nkey down\nkey down\nkey down\nstate\n"
        "key enter\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    EXPECT_EQ(run.states[0]["cursor"], nullptr) << "nothing shows before a key";
    EXPECT_EQ(run.states[0]["focus"], nullptr);
    EXPECT_EQ(run.states[1]["focus"], "SettingsButton") << "the gear is first in reading order";
    EXPECT_EQ(run.states[2]["focus"], "TapToStart");
    EXPECT_EQ(run.states[3]["screens"], Json::array({"Gameplay"}));
    EXPECT_EQ(run.states[3]["cursor"], Json::array({2, 2})) << "the cursor starts in the middle";
    EXPECT_EQ(run.states[3]["focus"], nullptr);
    // From (2,2), two lefts take the column to 0 and two downs take the row to 0; the third down
    // has nowhere to go and must not wrap round.
    EXPECT_EQ(run.states[4]["cursor"], Json::array({0, 0})) << "the edge holds the cursor";
    EXPECT_EQ(run.states[5]["board"][0][0], 10);
    // A merge scores value times blocks times 5, so two 9s give 90.
    EXPECT_EQ(run.states[5]["score"], 9 * 2 * 5);
    // Searched for, not compared as a whole list, because other screens may be open along with it.
    EXPECT_NE(std::find(run.states[5]["screens"].begin(), run.states[5]["screens"].end(), "GameoverWin"),
              run.states[5]["screens"].end())
        << run.states[5]["screens"];
}

TEST_F(E2eKeyboard, EscapeAnswersTheQuestionNoThenClosesTheSettings) {
    WriteSaved(RowOfOnes(), 0);
    const CliRun run = Run(std::string(kPlaying) +
                           "key tab\nkey enter\nsettle\nstate\n"
                           "toggle clear\nstate\nkey escape\nsettle\nstate\nkey escape\nsettle\nstate\n"
                           "key escape\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 5u);
    EXPECT_EQ(run.states[0]["screens"], Json::array({"Gameplay", "Settings"}));
    EXPECT_EQ(run.states[0]["cursor"], nullptr) << "no board cursor under the popup";
    // The question is no screen of its own, so the list is the same before, during and after it.
    // That the popup survives the first Escape and goes at the second is what tells the two steps
    // apart.
    EXPECT_EQ(run.states[1]["screens"], Json::array({"Gameplay", "Settings"}));
    EXPECT_EQ(run.states[2]["screens"], Json::array({"Gameplay", "Settings"})) << "the question went, the popup stays";
    EXPECT_EQ(run.states[3]["screens"], Json::array({"Gameplay"}));
    EXPECT_EQ(run.states[4]["screens"], Json::array({"Gameplay"})) << "with no popup Escape does nothing";
    // The clear was asked for but answered no, so the saved board must come through untouched.
    EXPECT_EQ(run.states[4]["board"], Json(RowOfOnes())) << "nothing was cleared";
}

TEST_F(E2eKeyboard, EnterOnTheBoardMergesLikeATapAndThePointerHidesTheCursor) {
    WriteSaved(RowOfOnes(), 0);
    const CliRun run = Run(std::string(kPlaying) + "key left\nkey right\nstate\nkey space\nsettle\nstate\n" +
                           "tap 0 0\nsettle\nstate\nkey up\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    // The first key both shows the cursor and moves it: left goes from column 2 to 1, right back
    // to 2.
    EXPECT_EQ(run.states[0]["cursor"], Json::array({2, 2}));
    EXPECT_EQ(run.states[1]["score"], 15) << "Space on the middle 1 merges the row's three 1s";
    EXPECT_EQ(run.states[2]["cursor"], nullptr) << "a tap puts the keyboard aside";
    // The tap at (0,0) did not move the hidden cursor: it was at (2,2), and up adds one to the
    // row.
    EXPECT_EQ(run.states[3]["cursor"], Json::array({2, 3})) << "and the next key brings it back where it was";
}

}  // namespace
}  // namespace e2e
