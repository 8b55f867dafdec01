// The shipped tables: each reads cleanly, names only texts the game shows, and the template
// names every text the game's own tables show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/io/Resources.h"
#include "game/config/Configuration.h"
#include "game/config/GameplayConfiguration.h"
#include "game/flow/GuidedRound.h"
#include "game/gui/StatisticsPanel.h"
#include "game/locale/PoCatalog.h"
#include "game/scene/ScreenTemplates.h"
#include "game/settings/SettingEntry.h"

namespace {

// Parses the .po and .pot files of the assets' locale folder and compares their msgids with the
// texts the game shows. Read turns one file into a parse result, and TemplateTexts reduces the
// template to a set that the three tests share as their measure. That set bounds what a table may
// name, lists what German must translate, and must itself contain the texts gathered from
// settings, configuration, statistics, guided boards and screens. The last test sets the resource
// root and resets the configuration before it reads either.
const std::filesystem::path kFolder = std::filesystem::path(WOBBLY_ASSETS_DIR) / "locale";

// Binary mode hands Parse the bytes as they are on disk, line ends included. A file that cannot be
// opened gives an empty string, so it reaches Parse as an empty table and not as an open error.
game::PoCatalog::Parsed Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return game::PoCatalog::Parse(text.str());
}

// A template that is refused gives an empty set. The strings are copies, so they outlive the
// catalog.
std::set<std::string> TemplateTexts() {
    const auto parsed = Read(kFolder / "wobbly.pot");
    if (!parsed.catalog) return {};
    return {parsed.catalog->texts().begin(), parsed.catalog->texts().end()};
}

TEST(LocaleTables, EachReadsCleanlyAndNamesOnlyTextsOfTheTemplate) {
    const std::set<std::string> known = TemplateTexts();
    // Without this stop, an unreadable template would have every text of every table reported as
    // unknown.
    ASSERT_FALSE(known.empty());
    int tables = 0;
    for (const auto& item : std::filesystem::directory_iterator(kFolder)) {
        if (item.path().extension() != ".po" && item.path().extension() != ".pot") continue;
        ++tables;
        const auto parsed = Read(item.path());
        // The message is built only on failure, and a refused table carries at least one problem,
        // so problems[0] exists there.
        ASSERT_TRUE(parsed.catalog) << item.path() << ":" << parsed.problems[0].line << ": " << parsed.problems[0].what;
        // A table can be accepted and still have entries left out; each is reported without ending
        // the loop.
        for (const auto& problem : parsed.problems) ADD_FAILURE() << item.path() << ":" << problem.line << ": " << problem.what;
        // A text the template does not name is never asked for: a typo or a text since changed.
        for (const std::string& text : parsed.catalog->texts()) EXPECT_TRUE(known.count(text)) << item.path() << ": " << text;
    }
    // Keeps the loop from passing because the folder held no tables.
    EXPECT_GE(tables, 2) << "the template and the German table at least";
}

TEST(LocaleTables, TheGermanTableTranslatesEveryText) {
    const auto german = Read(kFolder / "de.po");
    ASSERT_TRUE(german.catalog);
    for (const std::string& text : TemplateTexts()) EXPECT_TRUE(german.catalog->Find(text)) << text;
}

// The texts that live in the game's tables rather than beside the code that shows them.
TEST(LocaleTables, TheTemplateNamesEveryTextOfTheGamesOwnTables) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    game::Configuration::ResetInstances();
    const std::set<std::string> known = TemplateTexts();
    std::vector<std::string> shown;
    for (const game::SettingEntry& entry : game::SettingEntries()) {
        shown.push_back(entry.label);
        // Shown as they are, each in its own language, when the entry names them so.
        if (entry.shownChoices.empty()) shown.insert(shown.end(), entry.choices.begin(), entry.choices.end());
    }
    const auto& gameplay = game::GameplayConfiguration::instance();
    for (const auto& word : gameplay.groupWords) shown.push_back(word.word);
    shown.push_back(gameplay.perfectWord);
    for (const char* row : game::StatisticsPanel::StatisticsRows()) shown.emplace_back(row);
    for (const game::GuidedBoard& board : game::GuidedBoards(2)) shown.push_back(board.line);
    // This list is kept by hand: a new screen text is checked only once it is added here.
    for (const char* text : {game::screen_text::kTitle, game::screen_text::kTapToStart, game::screen_text::kWinTitle,
                             game::screen_text::kLoseTitle, game::screen_text::kNewBest, game::screen_text::kLevelCaption,
                             game::screen_text::kNext, game::screen_text::kRetry, game::screen_text::kScoreCaption,
                             game::screen_text::kBestCaption, game::screen_text::kSettingsTitle, game::screen_text::kDone,
                             game::screen_text::kClearQuestion, game::screen_text::kClearWarning, game::screen_text::kClearYes,
                             game::screen_text::kClearNo, game::screen_text::kGuidePointer, game::screen_text::kDaily,
                             game::screen_text::kStatistics, game::screen_text::kStatisticsTitle, game::screen_text::kClose,
                             game::screen_text::kUndo, game::screen_text::kMainGame, game::screen_text::kNewer,
                             game::screen_text::kOlder})
        shown.emplace_back(text);
    for (const std::string& text : shown) EXPECT_TRUE(known.count(text)) << "not in wobbly.pot: " << text;
    // Reached even when texts are missing, since the checks above do not end the test.
    game::Configuration::ResetInstances();
}

}  // namespace
