// Reading a language's table once, and looking texts up in it.
#include "game/locale/Localization.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneContext.h"

namespace game {

namespace {

// Turns a msgid into text in the chosen language. Use picks the language, loads or accepts its
// table and raises the version; Text and Plural then look the msgid up in that table and fall back
// to the English wording they were given, and FillPlaceholders puts the values in. A table that
// can't be read is kept as an empty one, so lookups need no separate error path. Tr, TrPlural and
// LocalNumber forward to the current scene context's instance.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// English needs no table, so its absence is no fault.
PoCatalog ReadTable(const Language& language, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / (std::string(language.code) + ".po");
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        if (language.code != English().code) engine::Log::Error(file.string() + ": no such table; its texts show in English");
        return {};
    }
    PoCatalog::Parsed parsed = PoCatalog::Parse(*text);
    // Problems can come with a usable catalog, when only single entries were dropped, so the
    // message mentions the whole table only if there is no catalog.
    for (const PoCatalog::Problem& problem : parsed.problems)
        engine::Log::Error(file.string() + ":" + std::to_string(problem.line) + ": " + problem.what +
                           (parsed.catalog ? "" : "; the table is not used and its texts show in English"));
    return parsed.catalog ? std::move(*parsed.catalog) : PoCatalog{};
}

}  // namespace

// Works in one pass and never rescans an inserted value, so braces inside a value stay text. In
// "{a{b}" the first name read is "a{b"; with no such value the brace is copied and the search
// resumes just after it, which still finds {b}.
std::string FillPlaceholders(std::string_view text, TextValues values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t open = text.find('{', i);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto* value = std::find_if(values.begin(), values.end(), [name](const auto& v) { return v.first == name; });
        if (value != values.end()) {
            out += value->second;
            i = close + 1;
        } else {
            // Not a placeholder of ours: the brace is text, and what follows may still hold one.
            out += '{';
            i = open + 1;
        }
    }
    return out;
}

Localization& Localization::Current() { return engine::SceneContext::Current().Get<Localization>(); }

void Localization::Use(const Language& language, const std::filesystem::path& folder) {
    // The result is stored even when reading failed, so a missing table is logged once and not
    // tried again on the next switch.
    if (!tables_.count(language.code)) tables_.emplace(std::string(language.code), ReadTable(language, folder));
    // Only the pointer is kept, so the language must outlive this object, as the entries of
    // Languages() do.
    language_ = &language;
    ++version_;
}

void Localization::Use(const Language& language, PoCatalog table) {
    // Replaces a table already held for this code, and a later Use with a folder keeps this one.
    tables_[std::string(language.code)] = std::move(table);
    language_ = &language;
    ++version_;
}

const PoCatalog* Localization::table() const {
    const auto it = tables_.find(language_->code);
    return it == tables_.end() ? nullptr : &it->second;
}

std::string Localization::Text(std::string_view msgid) const {
    if (const PoCatalog* t = table())
        if (const std::optional<std::string_view> found = t->Find(msgid)) return std::string(*found);
    return std::string(msgid);
}

std::string Localization::Text(std::string_view msgid, TextValues values) const {
    return FillPlaceholders(Text(msgid), values);
}

std::string Localization::Plural(std::string_view one, std::string_view many, std::int64_t count, TextValues values) const {
    const PoCatalog* t = table();
    // Entries are filed under the singular, so `one` is the key for each form. For a count of 0
    // French asks for form 0; if the table lacks it, the English fallback gives `many`. The count
    // itself is not filled in unless the caller lists it in values.
    const std::optional<std::string_view> found =
        t ? t->Find(one, static_cast<std::size_t>(language_->pluralForm(count))) : std::nullopt;
    // English's own rule for the English forms, whatever the language's says.
    const std::string_view text = found ? *found : (count == 1 ? one : many);
    return FillPlaceholders(text, values);
}

std::string Tr(std::string_view msgid) { return Localization::Current().Text(msgid); }
std::string Tr(std::string_view msgid, TextValues values) { return Localization::Current().Text(msgid, values); }
std::string TrPlural(std::string_view one, std::string_view many, std::int64_t count, TextValues values) {
    return Localization::Current().Plural(one, many, count, values);
}
std::string LocalNumber(std::int64_t value) { return Localization::Current().Number(value); }

}  // namespace game
