// One language's table of texts, read from a gettext .po file: English text in, translation out.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PoCatalog {
public:
    struct Entry {
        // One form, or one per plural form in the order of the language's plural rule.
        std::vector<std::string> forms;
    };

    // What went wrong reading a table: the 1-based line and why.
    struct Problem {
        std::size_t line = 0;
        std::string what;
    };

    struct Parsed;
    // The whole file or nothing: a table with a syntax fault anywhere may have lost the line
    // that tells one text from the next, so none of it is trusted. A single entry that cannot
    // be shown (a translation that drops or invents a placeholder, text that is not UTF-8)
    // is left out and reported, the rest kept.
    static Parsed Parse(std::string_view text);

    // The translation of msgid (plural form `form`, 0 for a text without plurals); nothing
    // where the table has none, an empty translation or only a fuzzy one.
    std::optional<std::string_view> Find(std::string_view msgid, std::size_t form = 0) const;
    // Every text the table names, translated or not (a template names them all, untranslated).
    const std::vector<std::string>& texts() const { return texts_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    friend class PoReader;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> texts_;
};

struct PoCatalog::Parsed {
    // Empty when the file could not be read as a whole.
    std::optional<PoCatalog> catalog;
    // The fault that rejected the file, or the entries left out of it.
    std::vector<Problem> problems;
};

// The names in braces ({score}) that a text fills in, sorted, each once.
std::vector<std::string> PlaceholdersOf(std::string_view text);

}  // namespace game
