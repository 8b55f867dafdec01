// Reading wobbly-sim's command line, with a message that names the bad option.
#include "frontends/sim/SimOptions.h"

#include <charconv>
#include <string_view>

namespace frontends::sim {

namespace {

// Turns the argument list into a checked SimOptions in one pass from left to right.
// ParseSimOptions starts from the struct's defaults, pulls an option's value from the next
// argument, and passes numbers to ParseInt and the bot list to ParseBots. The first failure fills
// error and returns no options, so a caller gets either a checked set or a message. A repeated
// option replaces its earlier value, and --help does not stop the pass, so a bad option after it
// is still reported.
template <class Int>
bool ParseInt(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of end and
    // is refused. A number too large for Int sets ec.
    return ec == std::errc{} && ptr == end && !text.empty();
}

bool ParseBots(std::string_view list, std::vector<game::bots::BotKind>& bots, std::string& error) {
    // Drops the four default bots, so the list replaces them instead of adding to them.
    bots.clear();
    while (true) {
        const std::size_t comma = list.find(',');
        // Without a comma the count is npos and substr takes all that is left. "random,greedy"
        // therefore gives "random", then "greedy", and the npos test below ends the loop. A name
        // given twice is kept twice and gets two rows.
        const std::string_view name = list.substr(0, comma);
        const auto kind = game::bots::ParseBotName(name);
        if (!kind) {
            error = "--bots: unknown bot '" + std::string(name) + "' (random, greedy, human, strong)";
            return false;
        }
        bots.push_back(*kind);
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

const char* SimUsage() {
    return "usage: wobbly-sim [options]\n"
           "Plays many rounds with bots on the game's rules and prints a table per bot.\n"
           "  --bots LIST            random,greedy,human,strong (default: all four)\n"
           "  --grid-size N          board of N x N, 2 to 32 (default 5)\n"
           "  --spawn MIN,MAX        new blocks take MIN .. MAX-1 (default: the configured range)\n"
           "  --gravity column|two-sided   (default column)\n"
           "  --rounds N             rounds per bot (default 1000)\n"
           "  --seed N               the same seed gives the same table (default 1)\n"
           "  --threads N            worker threads (default: every core)\n"
           "  --csv                  one comma-separated row per bot, with a header\n"
           "  --help                 this text\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i past the value, so the loop's own step lands on the next option. The next
        // argument is taken whatever it looks like: "--rounds --csv" reads "--csv" as the number,
        // which ParseInt then refuses. The view points into args, which outlives it.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) {
                error = arg + ": missing value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--csv") {
            options.csv = true;
        } else if (arg == "--bots") {
            if (!value(v) || !ParseBots(v, options.bots, error)) return std::nullopt;
        } else if (arg == "--grid-size") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, options.gridSize) || options.gridSize < 2 || options.gridSize > 32) {
                error = "--grid-size: a whole number from 2 to 32, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--spawn") {
            if (!value(v)) return std::nullopt;
            const std::size_t comma = v.find(',');
            game::rules::SpawnRange range;
            // The comma test must come first: with npos, comma + 1 would wrap to 0 and read the
            // whole text as the maximum. "1,4" gives blocks 1 to 3, while "1,2,3" fails because
            // "2,3" is not a whole number.
            if (comma == std::string_view::npos || !ParseInt(v.substr(0, comma), range.min) ||
                !ParseInt(v.substr(comma + 1), range.max) || range.min < 1 || range.max <= range.min ||
                range.max > 10) {
                error = "--spawn: MIN,MAX with 1 <= MIN < MAX <= 10 (MAX excluded), not '" + std::string(v) + "'";
                return std::nullopt;
            }
            options.spawn = range;
        } else if (arg == "--gravity") {
            if (!value(v)) return std::nullopt;
            if (v == "column") {
                options.gravity = game::rules::Gravity::Column;
            } else if (v == "two-sided") {
                options.gravity = game::rules::Gravity::TwoSided;
            } else {
                error = "--gravity: column or two-sided, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--rounds") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, options.rounds) || options.rounds < 1) {
                error = "--rounds: a whole number of at least 1, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, and from_chars takes no minus sign for such a type, so "-1" is
            // refused here without a range test.
            if (!ParseInt(v, options.seed)) {
                error = "--seed: a whole number of 0 or more, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--threads") {
            if (!value(v)) return std::nullopt;
            // An explicit 0 is refused, so a 0 left in threads means the option was not given.
            if (!ParseInt(v, options.threads) || options.threads < 1 || options.threads > 1024) {
                error = "--threads: a whole number from 1 to 1024, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace frontends::sim
