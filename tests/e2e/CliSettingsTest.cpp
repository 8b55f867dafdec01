// The settings popup through wobbly-cli: opened from both screens that carry the gear, each
// change kept across a restart where it belongs, the device's wish for reduced motion until the
// player chooses, the popup keeping taps off the board, and clearing all data behind its question.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"
#include "engine/io/PreferenceStore.h"

namespace e2e {
namespace {

// Plays scripts through the real command-line driver and checks both what it reports and what it
// leaves on disk. Run returns the exit status, the error text and one entry in states for each
// state line of the script, so the indexes in a test follow the order of those lines. Runs within
// a test share the data folder unless the test clears it, which is how a restart is played out.
// Settings end up in two places: Saved() reads the player's record and Preferences() the
// preference file.
class E2eSettings : public CliTest {
protected:
    // Reads the file anew on each call, so call it after the run whose result is wanted. Where the
    // file may be absent, check that it exists first, as the clearing test does.
    Json Preferences() const { return Json::parse(ReadText(data / engine::PreferenceStore::kFileName)); }
};

// Each switch is pressed once from its default, so a setting that fails to change or to be saved
// shows up as a difference. The second run presses nothing and must report the same settings from
// disk alone.
TEST_F(E2eSettings, DefaultsAndEveryChangeIsKeptWhereItBelongsAcrossARestart) {
    // The three state lines catch the defaults, the changes with the popup still open, and the
    // screen once it is closed. Numbers are left out of the presses on purpose, because they have
    // to change through the palette.
    const CliRun first = Run(std::string("settle\nstate\nclick settings\nsettle\n") +
                             "toggle sfx\ntoggle music\ntoggle haptics\ntoggle colorblind\ntoggle contrast\ntoggle speed\n"
                             "toggle motion\ntoggle hint\nstate\nclick close\nsettle\nstate\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.size(), 3u);
    // The whole object is compared, so a setting added to the state line or renamed there must be
    // entered here too.
    EXPECT_EQ(first.states[0]["settings"], Json::parse(R"({"sfx":true,"music":true,"haptics":true,"numbers":false,
        "colorblind":false,"contrast":false,"speed":"normal","motion":false,"hint":true,
        "undo":false,"difficulty":"normal","language":"en"})"));
    // Numbers follow the colour-blind palette until they are set on their own.
    const Json changed = Json::parse(R"({"sfx":false,"music":false,"haptics":false,"numbers":true,
        "colorblind":true,"contrast":true,"speed":"fast","motion":true,"hint":false,"undo":false,"difficulty":"normal",
        "language":"en"})");
    EXPECT_EQ(first.states[1]["settings"], changed);
    // Screens are listed from the bottom up: the popup lies on top of the start screen and does
    // not replace it.
    EXPECT_EQ(first.states[1]["screens"], Json::array({"Tutorial", "Settings"}));
    EXPECT_EQ(first.states[2]["screens"], Json::array({"Tutorial"}));

    // Saved at once: the driver's end of input saves nothing, yet all of it is there.
    const game::PlayerProgress record = Saved();
    // Sound, haptics and music belong to the player's record, while the palette, contrast and
    // speed are stored as text in the preference file.
    EXPECT_FALSE(record.sfxOn);
    EXPECT_FALSE(record.hapticOn);
    EXPECT_FALSE(record.musicOn);
    const Json prefs = Preferences();
    EXPECT_EQ(prefs["settings.colorblind"], "on");
    EXPECT_EQ(prefs["settings.contrast"], "on");
    EXPECT_EQ(prefs["settings.speed"], "fast");
    EXPECT_FALSE(prefs.contains("settings.sfx")) << "the record's switches stay out of the preferences";

    const CliRun second = Run("settle\nstate\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.states[0]["settings"], changed);
    EXPECT_EQ(second.states[0]["music"]["playing"], false) << "switched off, it stays off after a restart";

    // Numbers set on their own no longer follow the palette.
    const CliRun third = Run("settle\nclick settings\nsettle\ntoggle numbers\ntoggle colorblind\ntoggle numbers\nstate\n");
    // Numbers begin on, following the palette saved above. The first press turns them off as a
    // choice of their own, the palette then goes off, and the second press turns them on again.
    // Ending with numbers on and the palette off shows that the two have come apart.
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_TRUE(third.states[0]["settings"]["numbers"]);
    EXPECT_FALSE(third.states[0]["settings"]["colorblind"]);
}

// The music plays from the start screen on, quietly looping, pauses with the app and with its
// switch, and comes back where it was with either.
TEST_F(E2eSettings, TheMusicLoopsWhileOnAndPausesWithTheAppAndTheSwitch) {
    const CliRun run = Run("settle\nstate\npause\nstate\nresume\nstate\nclick settings\nsettle\ntoggle music\nstate\n"
                           "pause\nresume\nstate\ntoggle music\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    // In order: at the start, paused, resumed, switched off, paused and resumed while off,
    // switched on again. The fifth matters most: resuming the app must not start music that the
    // player has turned off.
    const bool playing[] = {true, false, true, false, false, true};
    for (std::size_t i = 0; i < run.states.size(); ++i) {
        SCOPED_TRACE(i);
        // The clip stays the same even while nothing plays, so a pause holds the music and does
        // not drop it.
        EXPECT_EQ(run.states[i]["music"]["clip"], "Music");
        EXPECT_EQ(run.states[i]["music"]["playing"], playing[i]);
    }
    EXPECT_TRUE(Saved().musicOn);
}

// Three runs share one folder per setting: the first overrides the device's wish, the second finds
// that choice and then clears it, and the third runs without the wish.
TEST_F(E2eSettings, TheDevicesWishesAreFollowedUntilThePlayerChoosesAndAgainAfterAClear) {
    struct Case {
        const char* setting;
        const char* wish;
    };
    // The setting's name serves both as the word for toggle and as the key in the state line, so
    // it must match in both.
    const Case cases[] = {{"motion", "--prefers-reduced-motion"}, {"contrast", "--prefers-contrast-more"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Without this the second case would start from the folder the first one left behind.
        std::filesystem::remove_all(data);
        const std::vector<std::string> device = {"--seed", "7", c.wish};
        const CliRun first = Run(std::string("settle\nstate\nclick settings\nsettle\ntoggle ") + c.setting + "\nstate\n", device);
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_EQ(first.states.size(), 2u);
        EXPECT_TRUE(first.states[0]["settings"][c.setting]);
        EXPECT_FALSE(first.states[1]["settings"][c.setting]) << "the player turned it off";

        // Pressing clear only brings up the question; the confirm button carries it out. The first
        // state is taken before that, the second after.
        const CliRun second = Run("settle\nstate\nclick settings\nsettle\ntoggle clear\nclick confirm\nsettle\nstate\n", device);
        ASSERT_EQ(second.status, 0) << second.err;
        ASSERT_EQ(second.states.size(), 2u);
        EXPECT_FALSE(second.states[0]["settings"][c.setting]) << "the player's choice outlives a restart";
        EXPECT_TRUE(second.states[1]["settings"][c.setting]) << "cleared, the device's wish counts again";
        // Clears once more before looking, so that no stored choice can account for the result and
        // just the missing wish is left to explain it.
        const CliRun usual = Run("settle\nclick settings\nsettle\ntoggle clear\nclick confirm\nsettle\nstate\n");
        ASSERT_EQ(usual.status, 0) << usual.err;
        EXPECT_FALSE(usual.states.at(0)["settings"][c.setting]) << "without the wish, the usual look";
    }
}

TEST_F(E2eSettings, TheHudGearOpensThePopupAndTapsUnderItLeaveTheBoardAlone) {
    WriteSaved(RowOfOnes(), 0);
    // The same tap is made twice, with the popup open and then closed. The second shows that the
    // tap would have merged, so the unchanged board under the popup means something.
    const CliRun run = Run(std::string(kPlaying) + "click settings\nsettle\ntap 2 2\nsettle\nstate\n" +
                           "click close\nsettle\ntap 2 2\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["screens"], Json::array({"Gameplay", "Settings"}));
    EXPECT_EQ(run.states[0]["score"], 0) << "the tap landed on the popup";
    EXPECT_EQ(run.states[0]["board"], RowOfOnes());
    EXPECT_EQ(run.states[1]["screens"], Json::array({"Gameplay"}));
    EXPECT_EQ(run.states[1]["score"], 15) << "with the popup gone the same tap merges";
}

// Each script goes wrong at its last line, and the driver must then exit with status 2 and give
// the reason in its error text.
TEST_F(E2eSettings, ScriptsHearWhyAToggleOrAClickCannotHappen) {
    struct Case {
        const char* script;
        const char* message;
    };
    // A button that is on no open screen and one that is there but covered get different messages:
    // confirm is absent until clear has been pressed, while start is still on the screen beneath
    // the popup.
    const Case cases[] = {
        {"settle\ntoggle sfx\n", "toggle sfx: the settings are not open"},
        {"settle\nclick settings\nsettle\ntoggle volume\n", "toggle volume: no such setting; the settings are sfx"},
        {"settle\nclick close\n", "click close: no open screen carries that button"},
        {"settle\nclick settings\nsettle\nclick confirm\n", "click confirm: no open screen carries that button"},
        {"settle\nclick settings\nsettle\nclick start\n", "click start: another element covers the button"},
        {"settle\ntoggle\n", "toggle takes 1 argument"},
    };
    for (const Case& c : cases) {
        const CliRun run = Run(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        // Looks for the message inside the error text, so an entry may give just its beginning, as
        // the one that stops at the first name in the list of settings does.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << run.err;
    }
}

TEST_F(E2eSettings, ClearingAllDataAsksFirstThenStartsThePlayerAfresh) {
    WriteSaved(RowOfOnes(), 1234);
    // Moves three settings off their defaults, two in the record and one in the preferences, so
    // that clearing has something to undo in both places.
    const std::string setUp = std::string(kPlaying) + "click settings\nsettle\ntoggle colorblind\ntoggle sfx\ntoggle music\n";
    const CliRun kept = Run(setUp + "toggle clear\nclick cancel\nsettle\nstate\n");
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_TRUE(kept.states[0]["settings"]["colorblind"]);
    EXPECT_EQ(kept.states[0]["level"], 2);
    EXPECT_EQ(Saved().currentScore, 1234);

    // Goes on from the folder that the cancelled run left, with the changed settings still in it.
    // The three states show the open question, the result of confirming, and the game after the
    // popup closes.
    const CliRun cleared = Run("settle\nclick start\nsettle\nclick settings\nsettle\ntoggle clear\nsettle\nstate\n"
                               "click confirm\nsettle\nstate\nclick close\nsettle\nstate\n");
    ASSERT_EQ(cleared.status, 0) << cleared.err;
    ASSERT_EQ(cleared.states.size(), 3u);
    EXPECT_EQ(cleared.states[0]["level"], 2) << "nothing happens before the answer";
    const Json& after = cleared.states[1];
    EXPECT_EQ(after["settings"], Json::parse(R"({"sfx":true,"music":true,"haptics":true,"numbers":false,
        "colorblind":false,"contrast":false,"speed":"normal","motion":false,"hint":true,
        "undo":false,"difficulty":"normal","language":"en"})"));
    EXPECT_EQ(after["music"]["playing"], true) << "a fresh record has the music on";
    EXPECT_EQ(after["level"], 0);
    EXPECT_EQ(after["score"], 0);
    EXPECT_TRUE(Full(after));
    EXPECT_NE(BoardOf(after), RowOfOnes()) << "a new board";
    // Clearing in the middle of a round leaves the player on the board, with no return to the
    // start screen.
    EXPECT_EQ(cleared.states[2]["screens"], Json::array({"Gameplay"}));
    // The record counts levels from 0 and the display from 1, so level 0 reads as "1".
    EXPECT_EQ(cleared.states[2]["hud"]["level"], "1");

    const game::PlayerProgress record = Saved();
    EXPECT_EQ(record.currentScore, 0);
    EXPECT_EQ(record.Level, 0);
    EXPECT_TRUE(record.sfxOn);
    // Either outcome will do: no preference file, or a file without the key. The existence check
    // comes first so that a missing file is never read.
    EXPECT_FALSE(std::filesystem::exists(data / engine::PreferenceStore::kFileName) &&
                 Preferences().contains("settings.colorblind"));
}

TEST_F(E2eSettings, FastAnimationSettlesAMergeSooner) {
    // Returns the game time between the states on either side of the tap, so the time spent in
    // menus does not count. Record and preferences are reset first, or a speed chosen in one call
    // would carry over into the next.
    auto settleTime = [&](const std::string& toggles) {
        WriteSaved(RowOfOnes(), 0);
        std::filesystem::remove(data / engine::PreferenceStore::kFileName);
        const CliRun run = Run(std::string("settle\nclick settings\nsettle\n") + toggles +
                               "click close\nsettle\nclick start\nsettle\nstate\ntap 2 2\nsettle\nstate\n");
        EXPECT_EQ(run.status, 0) << run.err;
        // ASSERT macros return without a value and cannot be used in a lambda that returns a
        // number, so a short run is turned away here before the states are indexed.
        if (run.states.size() != 2u) return 0.0;
        EXPECT_EQ(run.states[1]["score"], 15);
        return run.states[1]["time"].get<double>() - run.states[0]["time"].get<double>();
    };
    const double normal = settleTime("");
    const double fast = settleTime("toggle speed\n");
    const double calm = settleTime("toggle motion\n");
    // Fast must save more than a quarter of the time: a merge that settles in 1.0 s has to settle
    // in under 0.75 s.
    EXPECT_LT(fast, normal * 0.75) << normal << " s against " << fast << " s";
    // Allows a difference of 1/30 s, which is two steps at 60 frames a second.
    EXPECT_NEAR(calm, normal, 1.0 / 30.0) << "reduced motion keeps the game's timings";
}

// A difficulty chosen during a round says, while the popup shows it, that it waits for the next
// round; the round on the board stays as it was dealt, and the next one names its difficulty
// beside the best it shows, which is that difficulty's own.
TEST_F(E2eSettings, ADifficultyChosenDuringARoundSaysItWaitsAndTheNextRoundNamesItsBest) {
    struct Case {
        int presses;  // from normal: hard, easy, normal again
        const char* chosen;
        const char* tag;
    };
    // Three presses come back round to normal. That case checks that the note goes away again when
    // the choice matches the round being played.
    const Case cases[] = {
        {1, "hard", "BEST on HARD"},
        {2, "easy", "BEST on EASY"},
        {3, "normal", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        game::PlayerProgress record = Record(PairOfNines(), 0);
        // This best belongs to normal, the difficulty of the saved round, and serves below to tell
        // whose best is shown.
        record.bestScore = 5000;
        WriteRecord(record);
        std::string presses;
        for (int i = 0; i < c.presses; ++i) presses += "toggle difficulty\n";
        // The first state has the popup open, the second is the same round after closing it, and
        // the third is the round reached through the next button.
        const CliRun run = Run(std::string(kPlaying) + "click settings\nsettle\n" + presses + "state\nclick close\nsettle\nstate\n" +
                               "tap 0 0\nsettle\nclick next\nsettle\nstate\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.states.size(), 3u);
        const std::string note = run.states[0]["transfer"]["note"].get<std::string>();
        const bool changed = std::string(c.chosen) != "normal";
        // Comparing two booleans covers both directions: the words must be there when the
        // difficulty changed and must be missing when it did not.
        EXPECT_EQ(note.find("next round") != std::string::npos, changed) << note;
        EXPECT_EQ(note.find("BEST") != std::string::npos, changed) << note;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(run.states[i]["hud"]["difficulty"], "") << "the round on the board is still normal";
            EXPECT_EQ(run.states[i]["hud"]["best"], 5000);
        }
        const Json& next = run.states[2];
        EXPECT_EQ(next["difficulty"], c.chosen);
        EXPECT_EQ(next["hud"]["difficulty"], c.tag);
        EXPECT_EQ(next["hud"]["best"], next["bestScore"]);
        // For hard and easy the best must differ from 5000, and for normal it must still be 5000.
        EXPECT_EQ(next["bestScore"].get<int>() == 5000, !changed) << "the best shown is the new difficulty's";
    }
}

// Behind the start screen a round is already dealt, and TAP TO START plays it: a difficulty
// chosen there says it waits too, and the round played is the one dealt.
TEST_F(E2eSettings, ADifficultyChosenOnTheStartScreenSaysItWaitsForTheNextRound) {
    WriteSaved(PairOfNines(), 0);
    const CliRun run = Run("settle\nclick settings\nsettle\ntoggle difficulty\nstate\nclick close\nsettle\nclick start\nsettle\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    const std::string note = run.states[0]["transfer"]["note"].get<std::string>();
    EXPECT_NE(note.find("next round"), std::string::npos) << note;
    EXPECT_EQ(run.states[1]["settings"]["difficulty"], "hard");
    // The settings hold the player's choice and the top-level difficulty that of the round in
    // play, so the two may differ until the next round is dealt.
    EXPECT_EQ(run.states[1]["difficulty"], "normal") << "the round dealt before the choice";
    EXPECT_EQ(run.states[1]["hud"]["difficulty"], "");
}

}  // namespace
}  // namespace e2e
