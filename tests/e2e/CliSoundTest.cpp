// What the game plays, read from the driver's state lines: the board's effects at the moments
// they belong to, the pop rising with the merged value, and the sound-effect switch silencing
// all of it.
#include <cmath>
#include <set>
#include <string>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"

namespace e2e {
namespace {

// Checks sound without listening to it: the driver's state lines list the clips started and their
// pitches, and the helpers here search that list by the beginning of a clip's name. The tests tap
// prepared boards and compare what was heard with what the moment calls for, then switch the
// effects off and on across runs. The last test plays the same taps with and without sound to show
// that the boards come out alike.
std::set<std::string> Clips(const Json& state) {
    std::set<std::string> clips;
    // Using at() makes a state without the list throw and fail the test, where it might otherwise
    // pass for silence.
    for (const auto& s : state.at("sounds")) clips.insert(s.at("clip").get<std::string>());
    return clips;
}

// Matches at the start of the name only, so a clip whose name continues after the prefix counts as
// well.
bool Played(const Json& state, const std::string& prefix) {
    for (const std::string& clip : Clips(state))
        if (clip.rfind(prefix, 0) == 0) return true;
    return false;
}

// Keeps one pitch for each pop, repeats included, and is empty when nothing popped. A loop over
// the result then checks nothing, so a test must ask separately whether a pop was heard.
std::vector<double> PopPitches(const Json& state) {
    std::vector<double> pitches;
    for (const auto& s : state.at("sounds"))
        if (s.at("clip").get<std::string>().rfind("MergePop", 0) == 0) pitches.push_back(s.at("pitch").get<double>());
    return pitches;
}

// Six 1s in a 3 x 2 patch: a group larger than the perfect size, merged from (0, 0).
Layout PatchOfOnes() {
    // Overwrites columns 0 to 2 in rows 0 and 1 of the ready-made board; the column is the first
    // index.
    Layout b = DeadHighBoard();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) b[c][r] = 1;
    return b;
}

using E2eSound = CliTest;

TEST_F(E2eSound, EachMomentOfARoundHasItsSound) {
    // The clip names are prefixes for Played. The merged value must lie between 1 and 10, because
    // it picks the expected pitch from a table of ten steps.
    struct Case {
        const char* what;
        Layout board;
        const char* tap;
        std::vector<std::string> heard;
        std::vector<std::string> notHeard;
        int mergedValue;
    };
    const Case cases[] = {
        {"a merge", RowOfOnes(), "tap 2 2", {"MergePop", "LandTick"}, {"PerfectChord", "GoldFanfare", "RoundLost"}, 2},
        {"a perfect merge", PatchOfOnes(), "tap 0 0", {"PerfectChord", "MergePop", "LandTick"}, {"GoldFanfare"}, 2},
        {"a win", WinningPair(), "tap 2 2", {"MergePop", "GoldFanfare", "LevelWin"}, {"RoundLost"}, 10},
        {"a loss", OneLastMerge(), "tap 2 4", {"MergePop", "LandTick", "RoundLost"}, {"GoldFanfare", "LevelWin"}, 7},
        {"a tap on a lone block", RowOfOnes(), "tap 0 0", {"NoMerge"}, {"MergePop", "LandTick", "PerfectChord"}, 1},
    };
    for (const Case& c : cases) {
        WriteSaved(c.board, 0);
        // The first state comes before the tap, which keeps the click of the start button apart
        // from the sounds of the turn. The extra second after settling leaves room for sounds that
        // follow the merge.
        const CliRun run = Run(std::string("settle\nclick start\nsettle\nstate\n") + c.tap + "\nsettle\nwait 1\nstate\n");
        ASSERT_EQ(run.status, 0) << c.what << run.err;
        ASSERT_EQ(run.states.size(), 2u) << c.what;
        EXPECT_TRUE(Played(run.states[0], "GUI_Click")) << c.what << ": the start button clicks";
        const Json& turn = run.states[1];
        for (const std::string& clip : c.heard) EXPECT_TRUE(Played(turn, clip)) << c.what << ": " << clip;
        for (const std::string& clip : c.notHeard) EXPECT_FALSE(Played(turn, clip)) << c.what << ": " << clip;
        // One step of a major scale per value above 1.
        const int semitones[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
        // Twelve semitones double the pitch. A merge to 2 takes the second entry, 2 semitones,
        // giving about 1.122; a merge to 10 takes the last, 16 semitones, giving about 2.520.
        const double pitch = std::exp2(semitones[c.mergedValue - 1] / 12.0);
        for (double p : PopPitches(turn)) EXPECT_NEAR(p, pitch, 1e-4) << c.what;
    }
}

TEST_F(E2eSound, SwitchingEffectsOffSilencesTheBoardAndTheButtonsAndOnBringsThemBack) {
    WriteSaved(RowOfOnes(), 0);
    const CliRun off = Run("settle\nclick settings\nsettle\ntoggle sfx\nstate\nclick close\nclick start\nsettle\n"
                           "tap 2 2\nsettle\nstate\n");
    ASSERT_EQ(off.status, 0) << off.err;
    ASSERT_EQ(off.states.size(), 2u);
    // Shows that the silence checked next comes from the switch and not from a tap that did
    // nothing.
    EXPECT_EQ(off.states[1]["score"], 15) << "the merge happened";
    EXPECT_TRUE(off.states[1]["sounds"].empty()) << off.states[1]["sounds"];

    // Off is saved, with the board as it was then: a new run starts silent, and switching
    // back on sounds at once.
    const CliRun again = Run("settle\nclick start\nsettle\ntap 2 2\nsettle\nstate\nclick settings\nsettle\n"
                             "toggle sfx\ntoggle motion\nstate\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(again.states[0]["sounds"].empty()) << again.states[0]["sounds"];
    EXPECT_TRUE(Played(again.states[1], "GUI_Click")) << "the press after the switch clicks";
}

TEST_F(E2eSound, TheBlocksABoardSpawnsDoNotDependOnItsSound) {
    const std::string taps = "tap 0 0\nsettle\ntap 1 1\nsettle\ntap 2 2\nsettle\ntap 3 3\nsettle\ntap 1 3\nsettle\nstate\n";
    // Starts each run from an empty folder and opens and closes the popup in both, so the scripts
    // differ by nothing but the press on the switch.
    auto play = [&](const char* toggles) {
        std::filesystem::remove_all(data);
        const CliRun run = Run(std::string("settle\nclick settings\nsettle\n") + toggles + "click close\nsettle\n" +
                               "click start\nsettle\n" + taps);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.states.empty() ? Json() : run.states.back();
    };
    const Json loud = play("");
    const Json quiet = play("toggle sfx\n");
    // The loud run must contain a merge and the quiet one must be silent, or equal boards would
    // prove nothing.
    EXPECT_TRUE(Played(loud, "MergePop"));
    EXPECT_FALSE(Played(quiet, "MergePop"));
    // If playing a sound drew from the random sequence that picks new blocks, the boards would
    // drift apart after the first merge.
    EXPECT_EQ(loud["board"], quiet["board"]);
    EXPECT_EQ(loud["score"], quiet["score"]);
}

}  // namespace
}  // namespace e2e
