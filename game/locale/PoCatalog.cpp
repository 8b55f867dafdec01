// Reading gettext .po files: the subset of the format a translation table uses, strictly.
#include "game/locale/PoCatalog.h"

#include <algorithm>
#include <set>
#include <utility>

namespace game {

namespace {

// Parses the text of a .po table into a catalog of translations by msgid. PoReader goes line by
// line: Line hands each one to Comment, Continue or Keyword, which gather an entry in pending_,
// and Finish checks and files it once a later line or the end of the text shows that it is
// complete. Broken syntax goes through Fail, which ends the reading and yields no catalog, while a
// translation that would show badly costs only its own entry and adds a problem. Find then serves
// the lookups.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Carriage returns go too, so files with Windows line endings read the same.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsSpace(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A C string literal as gettext writes it: "..." with backslash escapes, nothing after it.
std::optional<std::string> Unquote(std::string_view text, std::string& error) {
    text = Trim(text);
    if (text.size() < 2 || text.front() != '"') {
        error = "expected a quoted string";
        return std::nullopt;
    }
    std::string out;
    std::size_t i = 1;
    for (; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character leaves i at the end, which the check after the loop
        // reports as a string not closed.
        if (++i == text.size()) break;
        const char c = text[i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case '"': case '\\': case '\'': case '?': out += c; break;
            case 'x': {
                // Takes two hex digits at most: \x414 is the byte 0x41 followed by the character
                // 4.
                int value = 0, digits = 0;
                while (i + 1 < text.size() && HexValue(text[i + 1]) >= 0 && digits < 2) value = value * 16 + HexValue(text[++i]), ++digits;
                if (digits == 0) {
                    error = "\\x without hex digits";
                    return std::nullopt;
                }
                out += static_cast<char>(value);
                break;
            }
            default:
                if (c >= '0' && c <= '7') {
                    int value = c - '0', digits = 1;
                    while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7' && digits < 3)
                        value = value * 8 + (text[++i] - '0'), ++digits;
                    // Three octal digits can exceed a byte: \400 is 256, while \377 is 255 and
                    // still fits.
                    if (value > 0xFF) {
                        error = "octal escape above \\377";
                        return std::nullopt;
                    }
                    out += static_cast<char>(value);
                    break;
                }
                error = std::string("unknown escape \\") + c;
                return std::nullopt;
        }
    }
    if (i >= text.size()) {
        error = "string not closed";
        return std::nullopt;
    }
    if (!Trim(text.substr(i + 1)).empty()) {
        error = "text after the closing quote";
        return std::nullopt;
    }
    return out;
}

// Decodes each character to its code point, because the byte pattern alone can't show whether the
// value is allowed. E2 82 AC gives 0x2, then 0x82, then 0x20AC, which is at least the 0x800 a
// three-byte form must reach; C0 80 gives 0, below 0x80, and is refused.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (c < 0x80) length = 1, point = c;
        else if ((c & 0xE0) == 0xC0) length = 2, point = c & 0x1Fu;
        else if ((c & 0xF0) == 0xE0) length = 3, point = c & 0x0Fu;
        else if ((c & 0xF8) == 0xF0) length = 4, point = c & 0x07u;
        else return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and points past Unicode's end are not text.
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace

// Gives each name once, in sorted order. A name containing another brace is skipped and the search
// goes on from the next one, so "{a{b}" yields only b, just as FillPlaceholders would read it.
std::vector<std::string> PlaceholdersOf(std::string_view text) {
    std::set<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (!name.empty() && name.find('{') == std::string_view::npos) names.emplace(name);
    }
    return {names.begin(), names.end()};
}

// The reader's state between one line and the next.
class PoReader {
public:
    PoCatalog::Parsed Read(std::string_view text) {
        // A UTF-8 byte order mark would otherwise become part of the first keyword.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        for (std::size_t start = 0; start <= text.size() && !failed_;) {
            // Without a further newline the end is the text's size, so a last line that has no
            // newline is still read, and start then passes the size and ends the loop.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++line_;
            Line(Trim(text.substr(start, end - start)));
            start = end + 1;
        }
        // No later line closes the last entry, so it has to be filed here.
        if (!failed_) Finish();
        PoCatalog::Parsed parsed;
        if (!failed_) parsed.catalog = std::move(catalog_);
        parsed.problems = std::move(problems_);
        return parsed;
    }

private:
    // One entry while its lines are being read. The forms are keyed by index so that Finish can
    // notice gaps, and line is where the entry began, for messages.
    struct Pending {
        std::optional<std::string> context, id, idPlural;
        std::map<int, std::string> forms;
        bool fuzzy = false;
        std::size_t line = 0;
    };

    // Replaces the problems gathered so far, since dropped entries no longer matter once the whole
    // table is refused. The line is the one being read, which can lie past the faulty entry, so
    // Finish names the entry's own line in its text.
    void Fail(std::string what) {
        problems_ = {{line_, std::move(what)}};
        failed_ = true;
    }

    void Line(std::string_view text) {
        if (text.empty()) return;
        if (text.front() == '#') return Comment(text);
        if (text.front() == '"') return Continue(text);
        const std::size_t space = text.find_first_of(" \t");
        const std::string_view keyword = text.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view{} : text.substr(space);
        std::string error;
        std::optional<std::string> value = Unquote(rest, error);
        if (!value) return Fail(std::string(keyword) + ": " + error);
        Keyword(keyword, std::move(*value));
    }

    // A comment after a translation begins the next entry; of the comments only the flags
    // matter here, and obsolete entries (#~) are comments too.
    void Comment(std::string_view text) {
        // The finished entry is filed before the flag is read, so a fuzzy mark counts for the
        // entry that follows it.
        if (!pending_.forms.empty()) Finish();
        if (text.substr(0, 2) == "#," && text.find("fuzzy") != std::string_view::npos) fuzzyNext_ = true;
    }

    void Continue(std::string_view text) {
        std::string error;
        std::optional<std::string> value = Unquote(text, error);
        if (!value) return Fail(error);
        // There is no open field at the start of the text, nor after a comment has closed an
        // entry.
        if (!field_) return Fail("a string continues nothing");
        *field_ += *value;
    }

    void Keyword(std::string_view keyword, std::string value) {
        if (keyword == "msgctxt" || keyword == "msgid") {
            // A new msgctxt or msgid also ends an entry that has its translation, so blank lines
            // between entries are not needed.
            if (!pending_.forms.empty()) Finish();
            if (pending_.id) return Fail("the entry from line " + std::to_string(pending_.line) + " has no msgstr");
            if (keyword == "msgctxt" && pending_.context) return Fail("msgctxt repeated");
            // Runs on the entry's first keyword only. When a msgctxt came first, the line and the
            // fuzzy mark are already taken and the msgid must not overwrite them.
            if (!pending_.context) pending_.line = line_, pending_.fuzzy = std::exchange(fuzzyNext_, false);
            std::optional<std::string>& slot = keyword == "msgid" ? pending_.id : pending_.context;
            slot = std::move(value);
            field_ = &*slot;
            return;
        }
        if (!pending_.id) return Fail(std::string(keyword) + " before its msgid");
        if (keyword == "msgid_plural") {
            if (pending_.idPlural || !pending_.forms.empty()) return Fail("msgid_plural out of place");
            pending_.idPlural = std::move(value);
            field_ = &*pending_.idPlural;
            return;
        }
        const std::optional<int> form = FormOf(keyword);
        if (!form) return Fail("unknown keyword " + std::string(keyword));
        // A plain msgstr needs an entry without a plural, and msgstr[n] needs one with it.
        if ((*form >= 0) != pending_.idPlural.has_value()) return Fail(std::string(keyword) + " does not match the msgid");
        // A plain msgstr is stored as form 0, so later steps treat both kinds of entry alike.
        const int index = std::max(*form, 0);
        if (pending_.forms.count(index)) return Fail(std::string(keyword) + " repeated");
        // Adding forms to a map does not move the ones it holds, so the pointer stays good for
        // continuation lines until Finish clears it.
        field_ = &(pending_.forms[index] = std::move(value));
    }

    // -1 for msgstr, n for msgstr[n], nothing for any other word.
    static std::optional<int> FormOf(std::string_view keyword) {
        if (keyword == "msgstr") return -1;
        // The shortest valid word, msgstr[0], has nine characters, so the size check refuses empty
        // brackets. At most two digits are accepted, which keeps stoi within range.
        if (keyword.substr(0, 7) != "msgstr[" || keyword.size() < 9 || keyword.back() != ']') return std::nullopt;
        const std::string_view digits = keyword.substr(7, keyword.size() - 8);
        if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(std::string(digits));
    }

    void Finish() {
        // Emptying pending_ first means that every return below leaves the reader ready for the
        // next entry.
        Pending entry = std::exchange(pending_, Pending{});
        field_ = nullptr;
        if (!entry.id && !entry.context) return;
        if (!entry.id || entry.forms.empty()) return Fail("entry from line " + std::to_string(entry.line) + " has no msgstr");
        std::vector<std::string> forms;
        for (int i = 0; i < static_cast<int>(entry.forms.size()); ++i) {
            // The indexes must run from 0 without a gap: with forms 0 and 2 the size is 2, and
            // looking for 1 fails.
            auto it = entry.forms.find(i);
            if (it == entry.forms.end()) return Fail("entry from line " + std::to_string(entry.line) + " skips a plural form");
            forms.push_back(std::move(it->second));
        }
        // The context is part of the key, so one msgid may appear under several contexts. A lookup
        // by the bare msgid finds only the entry without a context.
        std::string key = entry.context ? *entry.context + '\x04' + *entry.id : *entry.id;
        // Checked before untranslated and fuzzy entries are left out, so that a duplicate among
        // those is caught as well.
        if (!seen_.insert(key).second) return Fail("msgid \"" + *entry.id + "\" appears twice");
        // Listed whether or not a usable translation follows.
        if (!entry.context && !entry.id->empty()) catalog_.texts_.push_back(*entry.id);
        // The header, a text not yet translated and a guess awaiting review all read as English.
        if (entry.id->empty() || entry.fuzzy) return;
        // One empty form drops the whole entry, so a text never mixes translated and English
        // forms.
        if (std::any_of(forms.begin(), forms.end(), [](const std::string& f) { return f.empty(); })) return;
        if (const std::optional<std::string> fault = Unshowable(entry, forms)) {
            // Recorded without Fail, so the reading goes on and the other entries stay usable.
            problems_.push_back({entry.line, "\"" + *entry.id + "\" left in English: " + *fault});
            return;
        }
        catalog_.entries_[std::move(key)] = PoCatalog::Entry{std::move(forms)};
    }

    // Why a translation would show the player something broken, if it would.
    static std::optional<std::string> Unshowable(const Pending& entry, const std::vector<std::string>& forms) {
        // For a plural, names from either English form are allowed. A translation using {points}
        // where the English has only {score} is refused, since no value of that name can be
        // expected.
        std::vector<std::string> known = PlaceholdersOf(*entry.id);
        if (entry.idPlural) {
            const std::vector<std::string> plural = PlaceholdersOf(*entry.idPlural);
            known.insert(known.end(), plural.begin(), plural.end());
        }
        for (const std::string& form : forms) {
            if (!IsUtf8(form)) return "the translation is not UTF-8";
            const std::vector<std::string> used = PlaceholdersOf(form);
            for (const std::string& name : used)
                if (std::find(known.begin(), known.end(), name) == known.end()) return "unknown placeholder {" + name + "}";
            // A plural's singular may say "one" instead of {count}; any other text keeps every value.
            if (entry.idPlural) continue;
            for (const std::string& name : known)
                if (std::find(used.begin(), used.end(), name) == used.end()) return "placeholder {" + name + "} missing";
        }
        return std::nullopt;
    }

    PoCatalog catalog_;
    std::vector<PoCatalog::Problem> problems_;
    std::set<std::string> seen_;
    Pending pending_;
    // Points at the string in pending_ that a continuation line extends, so it must be cleared
    // whenever pending_ is replaced.
    std::string* field_ = nullptr;
    bool fuzzyNext_ = false;
    bool failed_ = false;
    std::size_t line_ = 0;
};

PoCatalog::Parsed PoCatalog::Parse(std::string_view text) { return PoReader().Read(text); }

// A form the entry lacks gives nothing, as an unknown msgid does, and the caller falls back to
// English. The view refers to the catalog's own string and must not outlive that entry.
std::optional<std::string_view> PoCatalog::Find(std::string_view msgid, std::size_t form) const {
    const auto it = entries_.find(msgid);
    if (it == entries_.end() || form >= it->second.forms.size()) return std::nullopt;
    return std::string_view(it->second.forms[form]);
}

}  // namespace game
