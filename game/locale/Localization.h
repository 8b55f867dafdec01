// The language the game speaks now and its table: every text the player sees goes through
// here on its way to the screen, numbers included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "game/locale/Language.h"
#include "game/locale/PoCatalog.h"

namespace game {

// The values a text's placeholders take: {{"score", "2,845"}, {"level", "3"}}.
using TextValues = std::initializer_list<std::pair<std::string_view, std::string>>;

// Puts each value in place of its {name}; a name with no value stays as written.
std::string FillPlaceholders(std::string_view text, TextValues values);

class Localization {
public:
    // The active scene's, or while no scene is alive the process's: each scene speaks its own.
    static Localization& Current();

    // Speaks that language from now on, its table read from folder/<code>.po the first time.
    // A missing or damaged table is logged and the language's texts read as English; its
    // numbers are still written its way.
    void Use(const Language& language, const std::filesystem::path& folder);
    // The same with the table given, as a test or a front end that has it in memory would.
    void Use(const Language& language, PoCatalog table);

    const Language& language() const { return *language_; }
    // Moves on with every change of language, so that a text made earlier can tell it is stale.
    std::uint32_t version() const { return version_; }

    std::string Text(std::string_view msgid) const;
    std::string Text(std::string_view msgid, TextValues values) const;
    // The form of a text with a count that the language's plural rule asks for; `one` and
    // `many` are the English forms.
    std::string Plural(std::string_view one, std::string_view many, std::int64_t count, TextValues values) const;
    std::string Number(std::int64_t value) const { return GroupedNumber(value, *language_); }

private:
    const PoCatalog* table() const;

    const Language* language_ = &English();
    // Tables read so far, by language code: a player cycling through the languages reads each once.
    std::map<std::string, PoCatalog, std::less<>> tables_;
    std::uint32_t version_ = 0;
};

// The current language's text, as Localization::Current() gives it.
std::string Tr(std::string_view msgid);
std::string Tr(std::string_view msgid, TextValues values);
std::string TrPlural(std::string_view one, std::string_view many, std::int64_t count, TextValues values);
// A number with the current language's digit grouping.
std::string LocalNumber(std::int64_t value);

}  // namespace game
