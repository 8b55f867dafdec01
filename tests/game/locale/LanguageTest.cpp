// Which of the game's languages a system's language setting means, and how each writes numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/locale/Language.h"

namespace {

// Runs tables of inputs against the language lookups, with no scene or shared state. One system
// tag maps to a language code or to an empty string, a list of tags settles on one language, and
// an exact code gives the entry that drives digit grouping and plural forms. Failed expectations
// don't stop a loop, so one run reports each wrong row.
TEST(Language, ASystemTagMeansTheClosestLanguageTheGameHas) {
    struct Case {
        const char* tag;
        const char* code;
    };
    // Case, separator and encoding suffix make no difference, but the language part must match
    // whole: "deu" is not "de". A script outranks a region, so "zh-Hans-TW" is still Simplified.
    const Case cases[] = {
        {"de_AT.UTF-8", "de"}, {"de_DE@euro", "de"}, {"de-CH", "de"}, {"DE", "de"}, {"en_GB.UTF-8", "en"},
        {"en-US", "en"}, {"fr_CA", "fr"}, {"fr-FR", "fr"}, {"es_MX.UTF-8", "es"}, {"es-419", "es"},
        {"pt", "pt-BR"}, {"pt_BR.UTF-8", "pt-BR"}, {"pt-PT", "pt-BR"}, {"ja_JP.UTF-8", "ja"}, {"ja", "ja"},
        {"zh", "zh-Hans"}, {"zh-CN", "zh-Hans"}, {"zh_CN.GB18030", "zh-Hans"}, {"zh-Hans-TW", "zh-Hans"}, {"zh-SG", "zh-Hans"},
        // Traditional Chinese is not Simplified: its reader's next language is tried instead.
        {"zh-TW", ""}, {"zh-Hant", ""}, {"zh_HK.UTF-8", ""},
        // What names no language of the game's.
        {"C", ""}, {"POSIX", ""}, {"C.UTF-8", ""}, {"nl_NL.UTF-8", ""}, {"", ""}, {"_", ""}, {"-DE", ""}, {"deu", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::ClosestLanguage(c.tag), c.code) << c.tag;
}

TEST(Language, TheFirstOfTheSystemsLanguagesThatTheGameSpeaksWins) {
    struct Case {
        std::vector<std::string> tags;
        const char* code;
    };
    // The order of the list decides: "nl-NL" maps to nothing and is passed over, then "de-DE" wins
    // before "en-US" is reached. An empty or wholly unmatched list falls back to English.
    const Case cases[] = {
        {{}, "en"},
        {{"nl-NL"}, "en"},
        {{"nl-NL", "de-DE", "en-US"}, "de"},
        {{"zh-TW", "ja-JP"}, "ja"},
        {{"zh-TW"}, "en"},
        {{"fr", "de"}, "fr"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::PreferredLanguage(c.tags).code, c.code) << c.tags.size();
}

TEST(Language, EachLanguageGroupsTheDigitsItsOwnWay) {
    struct Case {
        const char* code;
        std::int64_t value;
        const char* text;
    };
    // Groups are counted from the right and the minus sign stays outside them; 999 gets no
    // separator. French uses U+202F, a narrow no-break space.
    const Case cases[] = {
        {"en", 2845, "2,845"},     {"de", 2845, "2.845"},      {"es", 2845, "2.845"},
        {"pt-BR", 2845, "2.845"},  {"fr", 2845, "2\u202F845"}, {"ja", 2845, "2,845"},
        {"zh-Hans", 2845, "2,845"}, {"de", 999, "999"},        {"fr", 1234567, "1\u202F234\u202F567"},
        {"de", -1234567, "-1.234.567"}, {"en", 0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::GroupedNumber(c.value, game::LanguageOf(c.code)), c.text) << c.code << " " << c.value;
}

TEST(Language, EveryLanguageIsFoundByItsCodeAndAnUnknownCodeIsEnglish) {
    for (const game::Language& language : game::Languages()) {
        // Compares addresses, so the lookup must return the table's own entry, not a copy.
        EXPECT_EQ(&game::LanguageOf(language.code), &language);
        EXPECT_EQ(game::ClosestLanguage(language.code), language.code) << "a language's own code means it";
    }
    EXPECT_EQ(game::LanguageOf("xx").code, "en");
    EXPECT_EQ(game::LanguageOf("DE").code, "en") << "codes are exact; system tags go through ClosestLanguage";
}

TEST(Language, PluralRulesPickTheFormEachLanguageUsesForACount) {
    struct Case {
        const char* code;
        std::int64_t count;
        int form;
    };
    // The form is an index, 0 being the singular. Zero takes form 0 in French but 1 in English;
    // Japanese stays at 0 for 1 and 7 alike.
    const Case cases[] = {
        {"en", 0, 1}, {"en", 1, 0}, {"en", 2, 1}, {"de", 1, 0}, {"de", 5, 1}, {"fr", 0, 0}, {"fr", 1, 0},
        {"fr", 2, 1}, {"pt-BR", 0, 0}, {"es", 0, 1}, {"ja", 1, 0}, {"ja", 7, 0}, {"zh-Hans", 2, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(game::LanguageOf(c.code).pluralForm(c.count), c.form) << c.code << " " << c.count;
}

}  // namespace
