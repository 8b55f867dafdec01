// Texts in the player's language: the table read from the assets, its faults logged and
// replaced by English, placeholders filled, labels following a change of language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/DailyBoard.h"
#include "game/locale/Localization.h"
#include "game/locale/LocalizedText.h"

namespace {

using game::LanguageOf;
using game::Localization;

// Drives Localization both from a folder of tables and from a catalog already parsed, and checks
// the texts, plurals and numbers that come out. The fixture gives each test its own temporary
// folder, named after the test and the process id, so that parallel runs do not share files; it is
// cleared before the test and removed after it. Some tests own a Localization, while others go
// through Localization::Current() with a Scene alive, because the current language belongs to a
// scene. Labels are stepped with their scene before they are expected to follow a change.
class LocaleFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("wobbly-locale-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left; a folder that
        // does not exist is no error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // next line can read it. Writing a name again replaces the whole file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }

    std::filesystem::path folder;
};

TEST_F(LocaleFolder, ATableIsReadOnceAndEveryTextItLacksStaysEnglish) {
    Write("de.po", "msgid \"SCORE\"\nmsgstr \"PUNKTE\"\n");
    Localization localization;
    localization.Use(LanguageOf("de"), folder);
    EXPECT_EQ(localization.Text("SCORE"), "PUNKTE");
    EXPECT_EQ(localization.Text("BEST"), "BEST");
    EXPECT_EQ(localization.Number(2845), "2.845");
    // Read once: a table changed on disk while the game runs is not half read again.
    Write("de.po", "msgid \"SCORE\"\nmsgstr \"ERGEBNIS\"\n");
    // The detour through English makes the second Use of German a real change of language, so the
    // old text cannot come from a call that had nothing to do.
    localization.Use(LanguageOf("en"), folder);
    localization.Use(LanguageOf("de"), folder);
    EXPECT_EQ(localization.Text("SCORE"), "PUNKTE");
}

TEST_F(LocaleFolder, AMissingOrDamagedTableIsLoggedAndTheLanguageReadsAsEnglish) {
    Write("fr.po", "msgid \"SCORE\"\nmsgstr \"POINTS\n");
    struct Case {
        const char* code;
        const char* logged;
        const char* number;
    };
    const Case cases[] = {
        {"de", "de.po: no such table", "2.845"},
        {"fr", "fr.po:2: msgstr: string not closed; the table is not used", "2\u202F845"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, begun before Use, so a line logged for one language
        // cannot satisfy the check for the next.
        engine::Log::Capture log;
        Localization localization;
        localization.Use(LanguageOf(c.code), folder);
        EXPECT_TRUE(log.ContainsError(c.logged)) << c.code;
        EXPECT_EQ(localization.Text("SCORE"), "SCORE") << c.code;
        EXPECT_EQ(localization.language().code, c.code) << "its numbers are still its own";
        EXPECT_EQ(localization.Number(2845), c.number) << c.code;
    }
}

TEST_F(LocaleFolder, EnglishNeedsNoTable) {
    engine::Log::Capture log;
    Localization localization;
    localization.Use(LanguageOf("en"), folder);
    // The folder holds no en.po, so looking for one would have been logged as a missing table.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(localization.Text("SCORE"), "SCORE");
}

TEST_F(LocaleFolder, AnEntryThatWouldShowBrokenIsLoggedAndTheRestOfTheTableIsUsed) {
    Write("de.po", "msgid \"SCORE\"\nmsgstr \"PUNKTE\"\n\nmsgid \"{score} points\"\nmsgstr \"{scroe} Punkte\"\n");
    engine::Log::Capture log;
    Localization localization;
    localization.Use(LanguageOf("de"), folder);
    EXPECT_TRUE(log.ContainsError("de.po:4: \"{score} points\" left in English: unknown placeholder {scroe}"));
    EXPECT_EQ(localization.Text("SCORE"), "PUNKTE");
    // The English fallback still has its placeholders filled.
    EXPECT_EQ(localization.Text("{score} points", {{"score", "12"}}), "12 points");
}

TEST(Localization, PlaceholdersAreFilledWhereverTheTranslationPutsThem) {
    struct Case {
        const char* text;
        const char* filled;
    };
    // A brace that opens no known name stays as written and the search goes on behind it: in "{
    // {score}" the first brace is kept and the second still filled.
    const Case cases[] = {
        {"{score} points, block {block}", "2,845 points, block 8"},
        {"Block {block}: {score}", "Block 8: 2,845"},
        {"{score}{score}", "2,8452,845"},
        {"{unknown} stays, {score} fills", "{unknown} stays, 2,845 fills"},
        {"{ {score}", "{ 2,845"},
        {"{score", "{score"},
        {"}{", "}{"},
        {"", ""},
        // A value is never read as a text again, whatever it holds.
        {"{name}", "{score}"},
    };
    // The value of name is itself "{score}" while score is also given, so a second pass over the
    // result would show up as "2,845".
    for (const Case& c : cases)
        EXPECT_EQ(game::FillPlaceholders(c.text, {{"score", "2,845"}, {"block", "8"}, {"name", "{score}"}}), c.filled) << c.text;
}

TEST(Localization, ACountTakesTheLanguagesPluralForm) {
    // The literal is split after \xB6 because a hex escape takes every hex digit that follows, and
    // the c of "cke" is one.
    const auto parsed = game::PoCatalog::Parse(
        "msgid \"{count} block\"\nmsgid_plural \"{count} blocks\"\nmsgstr[0] \"{count} Block\"\nmsgstr[1] \"{count} Bl\xC3\xB6" "cke\"\n");
    ASSERT_TRUE(parsed.catalog);
    Localization localization;
    struct Case {
        const char* code;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {"de", 1, "1 Block"}, {"de", 3, "3 Bl\xC3\xB6" "cke"}, {"de", 0, "0 Bl\xC3\xB6" "cke"},
        // Without a table, English's forms by English's rule.
        {"en", 1, "1 block"}, {"en", 0, "0 blocks"},
    };
    for (const Case& c : cases) {
        localization.Use(LanguageOf(c.code), std::string(c.code) == "de" ? *parsed.catalog : game::PoCatalog{});
        // The count is passed twice: the number chooses the form, and the named value supplies the
        // digits shown in it.
        EXPECT_EQ(localization.Plural("{count} block", "{count} blocks", c.count, {{"count", std::to_string(c.count)}}), c.text)
            << c.code << " " << c.count;
    }
}

// A label made in one language shows the next one as soon as the player switches, unless a
// panel has written its own text there since.
TEST(LocalizedText, ALabelFollowsAChangeOfLanguageUntilAPanelWritesItsOwnText) {
    engine::Scene scene;
    const auto german = game::PoCatalog::Parse("msgid \"SCORE\"\nmsgstr \"PUNKTE\"\nmsgid \"BEST\"\nmsgstr \"REKORD\"\n");
    ASSERT_TRUE(german.catalog);
    auto& fixed = scene.CreateObject("fixed").AddComponent<engine::TextLabel>();
    auto& taken = scene.CreateObject("taken").AddComponent<engine::TextLabel>();
    game::LocalizedText::On(fixed, "SCORE");
    game::LocalizedText::On(taken, "BEST");
    // The text is there at once, before any step.
    EXPECT_EQ(fixed.text, "SCORE");
    scene.Step(0.02);
    // Written straight to the label, with no call that tells LocalizedText about it.
    taken.text = "NEXT LEVEL";

    Localization::Current().Use(LanguageOf("de"), *german.catalog);
    EXPECT_EQ(game::Tr("SCORE"), "PUNKTE");
    scene.Step(0.02);
    EXPECT_EQ(fixed.text, "PUNKTE");
    EXPECT_EQ(taken.text, "NEXT LEVEL") << "the panel's text is the panel's to translate";

    Localization::Current().Use(LanguageOf("en"), game::PoCatalog{});
    scene.Step(0.02);
    // Coming back to "SCORE" with an empty catalog needs the original text; the label's own
    // "PUNKTE" could not lead there.
    EXPECT_EQ(fixed.text, "SCORE");
}

TEST(LocalizedText, EachSceneSpeaksItsOwnLanguage) {
    const auto german = game::PoCatalog::Parse("msgid \"SCORE\"\nmsgstr \"PUNKTE\"\n");
    ASSERT_TRUE(german.catalog);
    engine::Scene first;
    engine::Scene second;
    {
        // Ends with the block, so German is set while the first scene is current and the checks
        // below run under the second.
        engine::Scene::Scope in(&first);
        Localization::Current().Use(LanguageOf("de"), *german.catalog);
        EXPECT_EQ(game::Tr("SCORE"), "PUNKTE");
    }
    engine::Scene::Scope in(&second);
    EXPECT_EQ(game::Tr("SCORE"), "SCORE");
    // No language was ever set for the second scene, so its numbers group the English way too; a
    // shared language would give "1.000".
    EXPECT_EQ(game::LocalNumber(1000), "1,000");
}

// The line a player pastes elsewhere is in their language, its number grouped their way.
TEST(Localization, TheShareLineIsWrittenInThePlayersLanguage) {
    engine::Scene scene;
    struct Case {
        const char* code;
        const char* line;
    };
    const Case cases[] = {
        {"en", "Wobbly Ten daily 2026-12-24: 2,845 points, highest block 8, streak 3"},
        {"de", "Wobbly Ten Tagesbrett 2026-12-24: 2.845 Punkte, h\xC3\xB6" "chster Block 8, Serie 3"},
    };
    for (const Case& c : cases) {
        // Reads the shipped tables, so rewording the German share line there has to be matched in
        // the case above.
        Localization::Current().Use(LanguageOf(c.code), std::filesystem::path(WOBBLY_ASSETS_DIR) / "locale");
        const std::string line = game::daily::ShareText({"2026-12-24", 2845, 8, 3});
        EXPECT_EQ(line, c.line);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The added space demands that the title be followed by one.
        EXPECT_EQ(line.rfind(game::daily::ShareTitle("2026-12-24") + " ", 0), 0u) << "the result card splits it after its title";
    }
}

}  // namespace
