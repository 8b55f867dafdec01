// The table of languages and the matching of system language tags against it.
#include "game/locale/Language.h"

#include <algorithm>
#include <cctype>

#include "game/util/GroupedNumber.h"

namespace game {

namespace {

int OneOrMany(std::int64_t n) { return n == 1 ? 0 : 1; }
// French counts zero with one.
int UpToOne(std::int64_t n) { return n > 1 ? 1 : 0; }
int NoPlural(std::int64_t) { return 0; }

constexpr const char* kNarrowNoBreakSpace = "\u202F";

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The tag's parts, lower case: "de_AT.UTF-8@euro" and "de-at" both give {"de", "at"}.
std::vector<std::string> Subtags(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts;
    while (!tag.empty()) {
        const std::size_t cut = tag.find_first_of("-_");
        parts.push_back(Lower(tag.substr(0, cut)));
        tag = cut == std::string_view::npos ? std::string_view{} : tag.substr(cut + 1);
    }
    return parts;
}

bool Has(const std::vector<std::string>& parts, std::string_view part) {
    return std::find(parts.begin() + 1, parts.end(), part) != parts.end();
}

// Traditional Chinese is written with other characters: Simplified would not be what its
// readers asked for, so it falls through to their next language.
bool IsTraditionalChinese(const std::vector<std::string>& parts) {
    if (Has(parts, "hans")) return false;
    return Has(parts, "hant") || Has(parts, "tw") || Has(parts, "hk") || Has(parts, "mo");
}

}  // namespace

const std::vector<Language>& Languages() {
    static const std::vector<Language> languages{
        {"en", "ENGLISH", ",", OneOrMany},
        {"de", "DEUTSCH", ".", OneOrMany},
        {"fr", "FRAN\u00C7AIS", kNarrowNoBreakSpace, UpToOne},
        {"es", "ESPA\u00D1OL", ".", OneOrMany},
        // The game has one Portuguese: its name needs no country, which would not fit the button.
        {"pt-BR", "PORTUGU\u00CAS", ".", UpToOne},
        {"ja", "\u65E5\u672C\u8A9E", ",", NoPlural},
        {"zh-Hans", "\u7B80\u4F53\u4E2D\u6587", ",", NoPlural},
    };
    return languages;
}

const Language& English() { return Languages().front(); }

const Language& LanguageOf(std::string_view code) {
    for (const Language& language : Languages())
        if (language.code == code) return language;
    return English();
}

std::string_view ClosestLanguage(std::string_view tag) {
    const std::vector<std::string> parts = Subtags(tag);
    if (parts.empty()) return {};
    const std::string& base = parts.front();
    if (base == "zh") return IsTraditionalChinese(parts) ? std::string_view{} : "zh-Hans";
    // Brazil's Portuguese is the one the game has; a Portuguese reader elsewhere reads it too.
    if (base == "pt") return "pt-BR";
    for (const Language& language : Languages())
        if (language.code == base) return language.code;
    return {};
}

const Language& PreferredLanguage(const std::vector<std::string>& tags) {
    for (const std::string& tag : tags)
        if (const std::string_view code = ClosestLanguage(tag); !code.empty()) return LanguageOf(code);
    return English();
}

std::string GroupedNumber(std::int64_t value, const Language& language) {
    return GroupedNumber(value, language.digitGroupSeparator);
}

}  // namespace game
