// The shipped language tables as a player meets them: each reads without a fault and
// translates every text of the template, every plural form included, so nothing shows in
// English by accident.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/locale/Language.h"
#include "game/locale/PoCatalog.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Msgid {
    std::string text;
    bool plural = false;
};

// The template's texts; its msgids carry no escapes.
std::vector<Msgid> TemplateTexts() {
    std::vector<Msgid> texts;
    std::istringstream lines(ReadFile(std::filesystem::path(WOBBLY_ASSETS_DIR) / "locale" / "wobbly.pot"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("msgid \"", 0) == 0 && line.size() > 8) texts.push_back({line.substr(7, line.size() - 8)});
        if (line.rfind("msgid_plural ", 0) == 0 && !texts.empty()) texts.back().plural = true;
    }
    return texts;
}

TEST(TranslationTables, EveryLanguageTranslatesEveryTextOfTheTemplate) {
    const std::vector<Msgid> texts = TemplateTexts();
    ASSERT_GT(texts.size(), 50u) << "the template was not read";
    for (const game::Language& language : game::Languages()) {
        if (language.code == "en") continue;
        SCOPED_TRACE(std::string(language.code));
        const std::filesystem::path path =
            std::filesystem::path(WOBBLY_ASSETS_DIR) / "locale" / (std::string(language.code) + ".po");
        const game::PoCatalog::Parsed parsed = game::PoCatalog::Parse(ReadFile(path));
        ASSERT_TRUE(parsed.catalog.has_value()) << path;
        for (const game::PoCatalog::Problem& problem : parsed.problems)
            ADD_FAILURE() << path.filename().string() << ":" << problem.line << ": " << problem.what;
        // A language with one form for every count (Japanese, Chinese) has form 0 only.
        const std::size_t forms = language.pluralForm(1) == language.pluralForm(2) ? 1 : 2;
        for (const Msgid& msgid : texts)
            for (std::size_t form = 0; form < (msgid.plural ? forms : 1); ++form)
                EXPECT_TRUE(parsed.catalog->Find(msgid.text, form).has_value())
                    << "\"" << msgid.text << "\" form " << form << " is not translated";
    }
}

}  // namespace
