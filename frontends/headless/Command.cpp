// Parsing driver script lines: a verb and its exact number of arguments.
#include "frontends/headless/Command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "game/flow/DailyBoard.h"

namespace frontends::headless {

namespace {

// Turns one script line into a Command. The line is split at whitespace, with no quoting, so no
// argument can contain a blank; ParseCommand then picks a branch by the first word, checks the
// number of arguments and their form, and fills the fields that verb uses. The kind is set only
// once the arguments have passed. Each failure leaves a message in error and returns nothing,
// while blank and comment lines succeed as Blank.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole text must be the number: "12x", "+5" and an empty text fail, as does a value too large
// for T. Because out may already be written when the tail is wrong ("12x" stores 12), use it only
// after true.
template <class T>
bool Whole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A screen side in pixels, as the desktop and the web page accept one.
bool ParseSize(const std::string& text, int& out) { return Whole(text, out) && out >= 1 && out <= 16384; }

// A script line can be anything: the error quotes at most a short part of it, with bytes that
// a terminal would act on (escape codes, control characters, broken UTF-8) spelled as \xNN.
constexpr std::size_t kExcerptBytes = 40;

// Backslashes and quotes are escaped too, so the quoted text cannot be misread. The limit counts
// input bytes, and each may become four characters. A 50-byte word shows its first 40 bytes
// followed by (50 bytes).
std::string Excerpt(const std::string& text) {
    std::string shown = "\"";
    const std::size_t shownBytes = std::min(text.size(), kExcerptBytes);
    for (std::size_t i = 0; i < shownBytes; ++i) {
        // Unsigned, so that a byte above 0x7F does not give a negative index into kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            shown += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            shown += "\\x";
            // The high half first, then the low: byte 0x1B becomes \x1b.
            shown += kHex[c >> 4];
            shown += kHex[c & 15];
        }
    }
    shown += '"';
    if (text.size() > shownBytes) shown += " (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

// The match is exact and case-sensitive. The click error in ParseCommand repeats this list in
// words, so change both together.
bool IsClickable(const std::string& word) {
    for (const char* known : {"start", "next", "settings", "close", "confirm", "cancel", "daily", "stats", "undo", "skip", "main", "share", "today", "older", "newer", "ok"})
        if (word == known) return true;
    return false;
}

// The key command's words, as a keyboard's caps name them.
std::optional<engine::Key> KeyNamed(const std::string& word) {
    using engine::Key;
    // The key error in ParseCommand names the same nine words and must follow any change here.
    static const std::pair<const char*, Key> kKeys[] = {
        {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},         {"down", Key::Down},    {"enter", Key::Enter},
        {"space", Key::Space}, {"tab", Key::Tab},     {"backtab", Key::BackTab}, {"escape", Key::Escape},
    };
    for (const auto& [name, key] : kKeys)
        if (word == name) return key;
    return std::nullopt;
}
// Uses the game's own date check, so scripts and the game agree on what a date is.
bool IsDay(const std::string& word) { return game::daily::IsDate(word); }

}  // namespace

std::optional<Command> ParseCommand(const std::string& line, std::string& error) {
    const std::vector<std::string> w = Words(line);
    Command c;
    // Words are never empty, so w[0][0] exists. Only a first word starting with # makes a comment:
    // in "tap 2 3 # corner" the rest counts as extra arguments and the line fails.
    if (w.empty() || w[0][0] == '#') return c;
    const std::string& verb = w[0];
    // The count leaves out the verb itself and must match exactly. It sets error on a mismatch, so
    // callers only return; this check must come before any use of w[1] or w[2].
    auto arity = [&](std::size_t n) {
        if (w.size() == n + 1) return true;
        error = verb + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
        return false;
    };
    if (verb == "frames") {
        if (!arity(1)) return std::nullopt;
        // The comma sets error first and then returns nullopt; the other branches use the same
        // form.
        if (!Whole(w[1], c.count) || c.count < 0 || c.count > 10'000'000)
            return error = "frames takes a whole number of frames from 0 to 10000000", std::nullopt;
        c.kind = Command::Kind::Frames;
    } else if (verb == "wait") {
        if (!arity(1)) return std::nullopt;
        try {
            std::size_t used = 0;
            c.seconds = std::stod(w[1], &used);
            // stod stops quietly at the first character it cannot use, so "0.5s" would pass as
            // 0.5. Throwing here sends it to the same message as text that is no number or is out
            // of range.
            if (used != w[1].size()) throw std::invalid_argument("trailing");
        } catch (...) {
            return error = "wait takes seconds, e.g. wait 0.5", std::nullopt;
        }
        // stod also reads "nan" and "inf". A NaN fails both comparisons, so without isfinite it
        // would slip through.
        if (!std::isfinite(c.seconds) || c.seconds < 0.0 || c.seconds > 86400.0)
            return error = "wait takes seconds from 0 to 86400", std::nullopt;
        c.kind = Command::Kind::Wait;
    } else if (verb == "tap") {
        if (!arity(2)) return std::nullopt;
        // Only the form is checked, not the range: "tap -1 99" parses.
        if (!Whole(w[1], c.column) || !Whole(w[2], c.row))
            return error = "tap takes a column and a row, e.g. tap 2 3", std::nullopt;
        c.kind = Command::Kind::Tap;
    } else if (verb == "click") {
        if (!arity(1)) return std::nullopt;
        if (!IsClickable(w[1]))
            return error = "click takes start, next, settings, close, confirm, cancel, daily, stats, undo, skip, main, share, today, older, newer or ok", std::nullopt;
        c.button = w[1];
        c.kind = Command::Kind::Click;
    } else if (verb == "key") {
        if (!arity(1)) return std::nullopt;
        const auto key = KeyNamed(w[1]);
        if (!key) return error = "key takes left, right, up, down, enter, space, tab, backtab or escape", std::nullopt;
        c.key = *key;
        c.kind = Command::Kind::Key;
    } else if (verb == "replay") {
        if (!arity(1)) return std::nullopt;
        // Taken as it stands; the code is not checked while parsing.
        c.button = w[1];
        c.kind = Command::Kind::Replay;
    } else if (verb == "watch") {
        if (!arity(1)) return std::nullopt;
        if (w[1] != "pause" && w[1] != "resume" && w[1] != "step" && w[1] != "1x" && w[1] != "4x")
            return error = "watch takes pause, resume, step, 1x or 4x", std::nullopt;
        c.button = w[1];
        c.kind = Command::Kind::Watch;
    } else if (verb == "paste") {
        // What another program put on the clipboard; nothing after the word is an empty one.
        if (w.size() > 2) return error = "paste takes one text without blanks (or none)", std::nullopt;
        c.button = w.size() == 2 ? w[1] : std::string();
        c.kind = Command::Kind::Paste;
    } else if (verb == "screen") {
        // The window or the phone turned: a new size in pixels, WIDTHxHEIGHT.
        const auto x = w.size() == 2 ? w[1].find('x') : std::string::npos;
        int width = 0, height = 0;
        // The npos test must come first, as w[1] may not exist. The split is at the first x, so
        // "1x2x3" fails on "2x3", and "x5" fails on its empty width.
        const bool parsed = x != std::string::npos && ParseSize(w[1].substr(0, x), width) && ParseSize(w[1].substr(x + 1), height);
        if (!parsed) return error = "screen takes WIDTHxHEIGHT in pixels from 1 to 16384, e.g. screen 1920x1080", std::nullopt;
        c.column = width;
        c.row = height;
        c.kind = Command::Kind::Screen;
    } else if (verb == "clipboard") {
        if (!arity(1)) return std::nullopt;
        if (w[1] != "refuse" && w[1] != "allow" && w[1] != "refuse-last")
            return error = "clipboard takes refuse, allow or refuse-last", std::nullopt;
        c.button = w[1];
        c.kind = Command::Kind::Clipboard;
    } else if (verb == "toggle") {
        if (!arity(1)) return std::nullopt;
        // Any word is accepted as a setting's name here.
        c.button = w[1];
        c.kind = Command::Kind::Toggle;
    } else if (verb == "date" || verb == "pick") {
        if (!arity(1)) return std::nullopt;
        if (!IsDay(w[1])) return error = verb + " takes a calendar date, e.g. " + verb + " 2026-12-25", std::nullopt;
        c.button = w[1];
        c.kind = verb == "date" ? Command::Kind::Date : Command::Kind::Pick;
    } else if (verb == "settle" || verb == "pause" || verb == "resume" || verb == "quit" || verb == "state" ||
               verb == "reader") {
        if (!arity(0)) return std::nullopt;
        // State is what remains when no other verb matches, so a verb added to the condition above
        // needs its own case here or it will run as state.
        c.kind = verb == "settle"   ? Command::Kind::Settle
                 : verb == "pause"  ? Command::Kind::Pause
                 : verb == "resume" ? Command::Kind::Resume
                 : verb == "quit"   ? Command::Kind::Quit
                 : verb == "reader" ? Command::Kind::Reader
                                    : Command::Kind::State;
    } else {
        // The verb is the script's own text, so it goes through Excerpt before it reaches the
        // message.
        error = "unknown command " + Excerpt(verb);
        return std::nullopt;
    }
    return c;
}

}  // namespace frontends::headless
