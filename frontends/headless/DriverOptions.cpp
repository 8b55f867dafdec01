// Parsing the headless driver's options; every value is checked before the scene is built.
#include "frontends/headless/DriverOptions.h"

#include <charconv>
#include <cmath>

#include "game/flow/DailyBoard.h"
#include "game/flow/Difficulty.h"
#include "game/locale/Language.h"

namespace frontends::headless {

namespace {

// Turns the command line into a DriverOptions or an error text, walking the arguments once from
// left to right. An option with a value fetches the next argument, has it checked by the small
// parsers here or by the game's own date, difficulty and language tests, and stores it. A parser
// that returns false may already have written its out argument, so the first failure drops the
// whole half-filled struct. ParseNumber accepts only text that from_chars reads to its very end:
// "12x", " 12" and an empty text fail, as does a number too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

// stod throws on text without a number and on one out of range, and the catch turns both into
// false. It also stops quietly at the first character it can't use, so "0.5s" gives used = 3
// against a size of 4 and is refused. The isfinite test is needed because stod reads "inf" and
// "nan" as valid numbers.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ParseScreen(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // "1080x1920" splits at index 4 into 1080 and 1920. Only the first x splits, so "1080x1920x2"
    // leaves "1920x2" for the height, which ParseNumber refuses. The range tests come last because
    // w and h hold parsed values only once both calls have succeeded.
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

// Leaves out untouched on a bad word, so an optional that was unset stays unset and is not
// mistaken for "off".
bool ParseSwitch(const std::string& text, std::optional<bool>& out) {
    if (text != "on" && text != "off") return false;
    out = text == "on";
    return true;
}

}  // namespace

const char* DriverUsage() {
    return "usage: wobbly-cli [--data-dir DIR] [--seed N] [--dt S] [--gravity column|two-sided]\n"
           "                  [--grid-size N] [--screen WxH] [--clear-data] [--date YYYY-MM-DD] [--link-date YYYY-MM-DD]\n"
           "                  [--difficulty easy|normal|hard] [--undo on|off] [--hint on|off]\n"
           "                  [--shared-data-dir] [--first-round on|off] [--prefers-reduced-motion]\n"
           "                  [--prefers-contrast-more] [--lang LANGUAGE]\n"
           "--shared-data-dir: run even while another copy of the game uses the data folder\n"
           "--prefers-reduced-motion: the device asks for reduced motion (a setting never set follows)\n"
           "--prefers-contrast-more: the device asks for more contrast (likewise)\n"
           "--lang: the device's language, as LANG or a browser names it (de, de_AT.UTF-8, pt-BR)\n"
           "Reads commands from standard input, one per line:\n"
           "  frames N | wait S | settle | tap C R | click start|next|daily|stats|close|undo|skip\n"
           "  click today|older|newer|main|share | pick YYYY-MM-DD | date YYYY-MM-DD\n"
           "  screen WxH | pause | resume | quit | state | reader\n";
}

// A repeated option overwrites its earlier value, so the last one counts. --help does not end the
// walk: a bad option after it still fails the parse. On success error is left as the caller passed
// it.
std::optional<DriverOptions> ParseDriverOptions(const std::vector<std::string>& args, std::string& error) {
    DriverOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value also moves the loop past it. In "--seed 7
        // --help" the seed is read at index 0, its value at 1, and the loop goes on at 2. The next
        // argument is taken whatever it looks like: "--seed --dt" hands "--dt" to ParseNumber,
        // which refuses it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--clear-data") {
            o.clearData = true;
        } else if (a == "--shared-data-dir") {
            o.sharedDataDir = true;
        } else if (a == "--prefers-reduced-motion") {
            o.system.reducedMotion = true;
        } else if (a == "--prefers-contrast-more") {
            o.system.highContrast = true;
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            // The match is only a test here; the tag itself is stored as given, as the device's
            // single wish. The comma in these returns sets error first and then yields the nullopt
            // that is returned.
            if (game::ClosestLanguage(v).empty())
                return error = "--lang takes one of the game's languages (en, de, fr, es, pt-BR, ja, zh-Hans) or a tag for one", std::nullopt;
            o.system.languages = {v};
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return error = "--data-dir must not be empty", std::nullopt;
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint32_t seed = 0;
            if (!ParseNumber(v, seed)) return error = "--seed takes a whole number from 0 to 4294967295", std::nullopt;
            o.seed = seed;
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            // Zero is refused because GameSession divides by the step to count the frames in a
            // second.
            if (!ParseSeconds(v, o.dt) || o.dt <= 0.0 || o.dt > 1.0)
                return error = "--dt takes seconds above 0 and at most 1", std::nullopt;
        } else if (a == "--gravity") {
            if (!value(v)) return std::nullopt;
            if (v == "column")
                o.twoSidedGravity = false;
            else if (v == "two-sided")
                o.twoSidedGravity = true;
            else
                return error = "--gravity takes column or two-sided", std::nullopt;
        } else if (a == "--grid-size") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.gridSize) || o.gridSize < 1 || o.gridSize > 128)
                return error = "--grid-size takes a whole number from 1 to 128", std::nullopt;
        } else if (a == "--screen") {
            if (!value(v)) return std::nullopt;
            if (!ParseScreen(v, o.screenWidth, o.screenHeight))
                return error = "--screen takes WIDTHxHEIGHT in pixels, e.g. 1080x1920", std::nullopt;
        } else if (a == "--date") {
            if (!value(v)) return std::nullopt;
            if (!game::daily::IsDate(v)) return error = "--date takes a calendar date, e.g. 2026-12-24", std::nullopt;
            o.date = v;
        } else if (a == "--link-date") {
            if (!value(v)) return std::nullopt;
            if (!game::daily::IsDate(v)) return error = "--link-date takes a calendar date, e.g. 2026-12-24", std::nullopt;
            o.linkDate = v;
        } else if (a == "--difficulty") {
            if (!value(v)) return std::nullopt;
            if (!game::ParseDifficulty(v)) return error = "--difficulty takes easy, normal or hard", std::nullopt;
            o.difficulty = v;
        } else if (a == "--first-round") {
            if (!value(v)) return std::nullopt;
            if (!ParseSwitch(v, o.firstRound)) return error = "--first-round takes on or off", std::nullopt;
        } else if (a == "--undo" || a == "--hint") {
            if (!value(v)) return std::nullopt;
            // The conditional picks the optional itself, not a copy, so ParseSwitch writes
            // straight into o.undo or o.hint.
            if (!ParseSwitch(v, a == "--undo" ? o.undo : o.hint)) return error = a + " takes on or off", std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace frontends::headless
