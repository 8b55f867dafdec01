// The game's language through wobbly-cli: the device's language chosen with --lang, the texts,
// numbers and screen-reader lines of a round in it, and the player's own choice in the settings
// kept over the device's.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"
#include "engine/io/PreferenceStore.h"

namespace e2e {
namespace {

class E2eLanguage : public CliTest {
protected:
    // A missing button comes back as a text that names it, so the comparison fails with a readable
    // message instead of an exception.
    static std::string LabelOf(const Json& reader, const std::string& id) {
        for (const Json& b : reader["buttons"])
            if (b["id"] == id) return b["label"];
        return "(no button " + id + ")";
    }
    // Reads the file the driver left, so it needs an earlier run that saved a setting; parsing a
    // missing file would throw.
    Json Preferences() const { return Json::parse(ReadText(data / engine::PreferenceStore::kFileName)); }
};

TEST_F(E2eLanguage, AGermanRoundShowsGermanTextsAndGermanNumbers) {
    // A score above a thousand makes the German grouping point visible, and the three 1s of the
    // row add 1 * 3 * 5 = 15, which gives the 1245 expected later.
    WriteSaved(RowOfOnes(), 1230);
    // Both state and reader print a JSON line, so the five entries are state, reader, state,
    // reader, reader.
    const CliRun run = Run("settle\nstate\nreader\nclick start\nsettle\ntap 2 2\nsettle\nstate\nreader\n"
                           "click settings\nsettle\nreader\n",
                           {"--seed", "7", "--lang", "de_AT.UTF-8"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 5u);
    const Json& start = run.states[0];
    EXPECT_EQ(start["language"], "de");
    EXPECT_EQ(start["settings"]["language"], "de") << "never chosen, the setting follows the device";
    EXPECT_EQ(start["start"], "WEITER  1.230");
    EXPECT_EQ(LabelOf(run.states[1], "SettingsButton"), "Einstellungen");
    EXPECT_EQ(LabelOf(run.states[1], "StatisticsButton"), "STATISTIK");

    const Json& played = run.states[2];
    EXPECT_EQ(played["hud"]["score"], played["score"]) << "the HUD's 1.245 is read as the number it is";
    EXPECT_EQ(played["score"], 1245);
    // The literal is split after \xB6 because the c that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(run.states[3]["announcement"], "3 Bl\xC3\xB6" "cke zu einer 2 verschmolzen, 1.245 Punkte");
    EXPECT_EQ(LabelOf(run.states[4], "Setting_language"), "SPRACHE: DEUTSCH");
    EXPECT_EQ(LabelOf(run.states[4], "Setting_sfx"), "T\xC3\x96NE: AN");
}

TEST_F(E2eLanguage, AReplayCodeThatCannotBeWatchedIsRefusedInThePlayersLanguage) {
    const CliRun run = Run("settle\nreplay SGVsbG8gd29ybGQ\nsettle\nstate\n", {"--lang", "de"});
    // A refused code is a message to the player, not a script error, so the run still exits with
    // 0.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.states[0]["replayMessage"], "Dieser Wiedergabe-Code stammt nicht aus diesem Spiel.");
}

TEST_F(E2eLanguage, ThePlayersChoiceIsKeptOverTheDevicesLanguage) {
    const CliRun chose = Run("settle\nclick settings\nsettle\ntoggle language\nstate\n", {"--lang", "en-US"});
    ASSERT_EQ(chose.status, 0) << chose.err;
    ASSERT_EQ(chose.states.size(), 1u);
    EXPECT_EQ(chose.states[0]["language"], "de") << "English's next is German";
    EXPECT_EQ(chose.states[0]["start"], "TIPPEN ZUM START") << "the screen under the popup follows at once";
    EXPECT_EQ(Preferences()["settings.language"], "de");

    // Both runs of this test share one data folder, so the choice saved by the first meets a
    // different device language here.
    const CliRun later = Run("settle\nstate\n", {"--lang", "fr_FR.UTF-8"});
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(later.states[0]["language"], "de");
}

TEST_F(E2eLanguage, AStoredLanguageTheGameDoesNotKnowIsLoggedAndTheDevicesIsSpoken) {
    // The stream does not create folders, and the driver has not run yet to make this one.
    std::filesystem::create_directories(data);
    std::ofstream(data / engine::PreferenceStore::kFileName) << R"({"settings.language":"tlh"})";
    const CliRun run = Run("settle\nstate\n", {"--lang", "de"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.states[0]["language"], "de");
    EXPECT_NE(run.err.find("Setting language has an unknown value"), std::string::npos) << run.err;
}

TEST_F(E2eLanguage, ALanguageTheGameDoesNotSpeakIsRefusedAsAnOption) {
    for (const char* tag : {"nl_NL.UTF-8", "C", ""}) {
        const CliRun run = Run("settle\n", {"--lang", tag});
        // An unknown language given as an option stops the run, while the stored one above is
        // logged and passed over.
        EXPECT_EQ(run.status, 2) << tag;
        EXPECT_NE(run.err.find("--lang takes one of the game's languages"), std::string::npos) << tag << ": " << run.err;
    }
}

}  // namespace
}  // namespace e2e
