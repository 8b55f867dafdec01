// Counting rounds, and their form in the preference store.
#include "game/flow/Statistics.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/io/PreferenceStore.h"

namespace game {

namespace {

// Keeps the player's totals, streaks and recent highest blocks, and moves them to and from the
// preference store under these keys. Record folds in one finished round, Save writes the fields,
// and Load reads them back under the same keys. Load also mends what it reads, so counts are not
// negative, wins do not exceed rounds played and the best streak is not below the current one. A
// renamed key would leave the values saved under the old one unread.
constexpr const char* kPlayed = "stats.roundsPlayed";
constexpr const char* kWon = "stats.roundsWon";
constexpr const char* kBestScore = "stats.bestScore";
constexpr const char* kHighestBlock = "stats.highestBlock";
constexpr const char* kCurrentStreak = "stats.currentStreak";
constexpr const char* kBestStreak = "stats.bestStreak";
constexpr const char* kDailyPlayed = "stats.dailyPlayed";
constexpr const char* kRecentHighest = "stats.recentHighest";

// The values 8, 16 and 32 become "8,16,32". An empty list becomes an empty text, which SplitValues
// turns back into an empty list.
std::string JoinValues(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::int32_t v : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(v);
    }
    return text;
}

// A damaged list keeps the values it can read; the chart just shows fewer rounds.
std::vector<std::int32_t> SplitValues(const std::string& text) {
    std::vector<std::int32_t> values;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        std::int32_t v = 0;
        // Reads one number, then skips to the next comma whatever stopped it, so a bad entry costs
        // only itself: "8,x,-3,16" gives 8 and 16. A number too large for 32 bits is dropped too.
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec == std::errc() && v >= 0) values.push_back(v);
        const char* comma = std::find(next, end, ',');
        p = comma == end ? end : comma + 1;
    }
    // The list runs oldest first, so the surplus is cut from the front.
    if (values.size() > Statistics::kRecentRounds)
        values.erase(values.begin(), values.end() - static_cast<std::ptrdiff_t>(Statistics::kRecentRounds));
    return values;
}

std::int32_t Count(const engine::PreferenceStore& store, const char* key) {
    return std::max<std::int32_t>(0, store.GetInt(key, 0));
}

}  // namespace

double Statistics::WinRate() const {
    return roundsPlayed > 0 ? static_cast<double>(roundsWon) / static_cast<double>(roundsPlayed) : 0.0;
}

void Statistics::Record(const RoundResult& round) {
    ++roundsPlayed;
    if (round.won) {
        ++roundsWon;
        ++currentStreak;
        // Compared after currentStreak has grown, so the round just won counts.
        bestStreak = std::max(bestStreak, currentStreak);
    } else {
        currentStreak = 0;
    }
    if (round.daily) ++dailyPlayed;
    bestScore = std::max(bestScore, round.score);
    highestBlock = std::max(highestBlock, round.highestBlock);
    recentHighest.push_back(round.highestBlock);
    // Each call adds one value, so removing one is enough to keep a list that was within the limit
    // there.
    if (recentHighest.size() > kRecentRounds) recentHighest.erase(recentHighest.begin());
}

Statistics Statistics::Load(const engine::PreferenceStore& store) {
    Statistics s;
    s.roundsPlayed = Count(store, kPlayed);
    // Needs roundsPlayed read first: 12 wins stored against 10 rounds load as 10, which keeps
    // WinRate at 1 or below.
    s.roundsWon = std::min(Count(store, kWon), s.roundsPlayed);
    s.bestScore = Count(store, kBestScore);
    s.highestBlock = Count(store, kHighestBlock);
    s.currentStreak = Count(store, kCurrentStreak);
    s.bestStreak = std::max(Count(store, kBestStreak), s.currentStreak);
    s.dailyPlayed = Count(store, kDailyPlayed);
    s.recentHighest = SplitValues(store.GetString(kRecentHighest));
    return s;
}

void Statistics::Save(engine::PreferenceStore& store) const {
    store.SetInt(kPlayed, roundsPlayed);
    store.SetInt(kWon, roundsWon);
    store.SetInt(kBestScore, bestScore);
    store.SetInt(kHighestBlock, highestBlock);
    store.SetInt(kCurrentStreak, currentStreak);
    store.SetInt(kBestStreak, bestStreak);
    store.SetInt(kDailyPlayed, dailyPlayed);
    store.SetString(kRecentHighest, JoinValues(recentHighest));
}

}  // namespace game
