// The member-by-member scan of a JSON object that did not read whole.
#include "engine/io/JsonSalvage.h"

#include "engine/io/JsonDepth.h"
#include "engine/io/JsonStringEnd.h"

namespace engine {

namespace {

constexpr std::size_t kMaxNameInLog = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Only finds where tokens end; the values themselves are judged by the parser.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) at_ = kByteOrderMark.size();
    }

    bool AtEnd() {
        SkipBlanks();
        return at_ >= text_.size();
    }
    // Takes c when it comes next (after blanks).
    bool Take(char c) {
        if (AtEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool Next(char c) { return !AtEnd() && text_[at_] == c; }

    // The string token that starts here, quotes included; empty when it is cut short.
    std::string_view StringToken() {
        SkipBlanks();
        const std::size_t end = JsonStringEnd(text_, at_);
        return end == std::string_view::npos ? std::string_view{} : Advance(end);
    }

    // The value that starts here: up to the first ',', '}' or ']' outside strings and
    // brackets, or to the end of the text.
    std::string_view ValueToken() {
        SkipBlanks();
        std::size_t depth = 0;
        std::size_t k = at_;
        for (; k < text_.size(); ++k) {
            const char c = text_[k];
            if (c == '"') {
                const std::size_t end = JsonStringEnd(text_, k);
                if (end == std::string_view::npos) {
                    k = text_.size();
                    break;
                }
                k = end - 1;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}' || c == ',') {
                if (depth == 0) break;
                if (c != ',') --depth;
            }
        }
        return Advance(k);
    }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }
    std::string_view Advance(std::size_t to) {
        const std::string_view token = text_.substr(at_, to - at_);
        at_ = to;
        return token;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The problem of a text that is no object at all, in the words a whole parse gives.
std::string NotAnObject(std::string_view text, const std::string& name) {
    try {
        return name + ": expected a JSON object, got " + JsonRecord::TypeName(ParseJson(text, name));
    } catch (const JsonError& e) {
        return e.what();
    }
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t k = 0; k < text.size() && k < maxBytes; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

JsonSalvage SalvageObject(std::string_view text, const std::string& name) {
    JsonSalvage salvage;
    const auto note = [&](const std::string& problem) {
        if (salvage.problem.empty()) salvage.problem = problem;
    };
    // Past a fault in the structure nothing further can be told apart: keep what was read.
    const auto stop = [&](const std::string& problem) {
        note(problem);
        return std::move(salvage);
    };
    Scanner scan(text);
    if (!scan.Take('{')) return stop(NotAnObject(text, name));
    const std::string cut = name + ": malformed JSON (cut short)";
    if (!scan.Take('}')) {
        for (;;) {
            if (scan.AtEnd()) return stop(cut);
            if (!scan.Next('"')) return stop(name + ": malformed JSON (a member without a quoted name)");
            const std::string_view keyToken = scan.StringToken();
            if (keyToken.empty()) return stop(cut);
            const Json key = Json::parse(keyToken, nullptr, /*allow_exceptions=*/false);
            if (!key.is_string()) return stop(name + ": malformed JSON (a member name that does not read)");
            const std::string member = key.get<std::string>();
            const std::string where = name + ": member \"" + Excerpt(member, kMaxNameInLog) + "\"";
            if (!scan.Take(':')) return stop(where + ": malformed JSON (no ':' after the name)");
            const std::string_view value = scan.ValueToken();
            // A number that runs to the end may have lost digits: only what the cut spared counts.
            if (scan.AtEnd()) return stop(where + ": malformed JSON (cut short)");
            // Inside the object a value sits one level down.
            if (TextDepth(value, kMaxJsonDepth - 1) > kMaxJsonDepth - 1) {
                note(where + ": malformed JSON (nested deeper than " + std::to_string(kMaxJsonDepth) + " levels)");
            } else {
                try {
                    Json read = ParseJson(value, where);
                    if (salvage.members.contains(member)) note(where + ": appears more than once; the last one is kept");
                    salvage.members[member] = std::move(read);
                } catch (const JsonError& e) {
                    note(e.what());
                }
            }
            if (scan.Take(',')) continue;
            if (scan.Take('}')) break;
            return stop(scan.AtEnd() ? cut : where + ": malformed JSON (no ',' or '}' after the value)");
        }
    }
    if (!scan.AtEnd()) note(name + ": malformed JSON (text after the end of the object)");
    return salvage;
}

}  // namespace engine
