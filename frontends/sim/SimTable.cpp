// Writing the simulator's per-bot figures as an aligned table or as comma-separated lines.
#include "frontends/sim/SimTable.h"

#include <cstdio>
#include <string>

namespace frontends::sim {

namespace {

// Prints the same BotSummary rows in two shapes. WriteTable pads columns with snprintf and shows
// rates as percentages, while WriteCsv writes rates as plain fractions with fixed decimals. Both
// turn floating-point figures into text through Format or snprintf, so the stream's own precision
// settings do not affect them.
const char* GravityName(game::rules::Gravity g) { return g == game::rules::Gravity::TwoSided ? "two-sided" : "column"; }

// The format must consume exactly one double; text beyond 63 characters is cut.
std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The 100.0 forces floating-point division: 25 of 200 rounds gives "12.5%". Zero rounds gives
// "0.0%" instead of a division by zero.
std::string Percent(int count, int rounds) { return Format("%.1f%%", rounds ? 100.0 * count / rounds : 0.0); }

}  // namespace

void WriteTable(std::ostream& out, const std::vector<BotSummary>& rows) {
    char line[512];
    // These widths have to match the row format below, or the headings drift off their columns.
    std::snprintf(line, sizeof line, "%-7s %-5s %-6s %-9s %7s %6s %8s %17s %10s %10s %8s %7s %7s %7s %7s %7s\n", "bot",
                  "board", "spawn", "gravity", "rounds", "wins", "win", "95% interval", "mean", "median", "merges",
                  "<=6", "7", "8", "9", "10");
    out << line;
    for (const BotSummary& s : rows) {
        const std::string board = std::to_string(s.gridSize) + "x" + std::to_string(s.gridSize);
        // The maximum is excluded, so a range of 1 to 4 shows as "1-3"; the comma-separated form
        // writes the raw 4.
        const std::string spawn = std::to_string(s.spawn.min) + "-" + std::to_string(s.spawn.max - 1);
        const std::string interval = Format("%.1f", 100 * s.winLow) + "-" + Format("%.1f%%", 100 * s.winHigh);
        // Percentages arrive as finished text so that the sign counts towards the column's width.
        // The temporary strings live until this statement ends, which keeps their c_str pointers
        // valid during the call.
        std::snprintf(line, sizeof line, "%-7s %-5s %-6s %-9s %7d %6d %8s %17s %10.1f %10.1f %8.1f %7s %7s %7s %7s %7s\n",
                      std::string(game::bots::BotName(s.bot)).c_str(), board.c_str(), spawn.c_str(),
                      GravityName(s.gravity), s.rounds, s.wins, Format("%.1f%%", 100 * s.winRate).c_str(),
                      interval.c_str(), s.meanScore, s.medianScore, s.mergesPerRound,
                      Percent(s.highest[0], s.rounds).c_str(), Percent(s.highest[1], s.rounds).c_str(),
                      Percent(s.highest[2], s.rounds).c_str(), Percent(s.highest[3], s.rounds).c_str(),
                      Percent(s.highest[4], s.rounds).c_str());
        out << line;
    }
}

void WriteCsv(std::ostream& out, const std::vector<BotSummary>& rows) {
    out << "bot,grid_size,spawn_min,spawn_max,gravity,rounds,wins,win_rate,win_low,win_high,mean_score,"
           "median_score,merges_per_round,highest_6_or_less,highest_7,highest_8,highest_9,highest_10\n";
    for (const BotSummary& s : rows) {
        out << game::bots::BotName(s.bot) << ',' << s.gridSize << ',' << s.spawn.min << ',' << s.spawn.max << ','
            << GravityName(s.gravity) << ',' << s.rounds << ',' << s.wins << ',' << Format("%.6f", s.winRate) << ','
            << Format("%.6f", s.winLow) << ',' << Format("%.6f", s.winHigh) << ',' << Format("%.2f", s.meanScore) << ','
            << Format("%.2f", s.medianScore) << ',' << Format("%.2f", s.mergesPerRound);
        // The order of highest must follow the last five names in the header.
        for (const int h : s.highest) out << ',' << Format("%.6f", s.rounds ? static_cast<double>(h) / s.rounds : 0.0);
        out << '\n';
    }
}

}  // namespace frontends::sim
