// The languages the game speaks: their codes, their own names, how they write numbers and
// count, and which of them a system's language setting means.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Language {
    // The table's file name and the preference's value ("pt-BR").
    std::string_view code;
    // How the language calls itself, as the settings row shows it whatever the language is.
    std::string_view ownName;
    // Between groups of three digits.
    std::string_view digitGroupSeparator;
    // The plural form (the index of msgstr[n]) a count takes.
    int (*pluralForm)(std::int64_t count);
};

// English first: the language of the texts themselves and the fallback for everything.
const std::vector<Language>& Languages();
const Language& English();
// The language of that code, exactly as Languages() spells it; English for any other.
const Language& LanguageOf(std::string_view code);

// The game's language closest to one system language tag: a POSIX locale ("de_AT.UTF-8",
// "pt_BR@euro") or a web language tag ("zh-CN", "pt"), any case. Empty when the game has
// none of it (and for "C" and "POSIX", which name no language).
std::string_view ClosestLanguage(std::string_view tag);
// The first of the system's languages, in the order it prefers them, that the game speaks;
// English when none is.
const Language& PreferredLanguage(const std::vector<std::string>& tags);

// 2845 as "2,845" in English, "2.845" in German, "2 845" (a narrow no-break space) in French.
std::string GroupedNumber(std::int64_t value, const Language& language);

}  // namespace game
