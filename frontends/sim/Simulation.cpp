// Rounds spread over threads and summed up per bot, the same rounds whatever the thread count.
#include "frontends/sim/Simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace frontends::sim {

using game::bots::BotKind;
using game::bots::BotRandom;
using game::bots::RoundResult;

namespace {

// A web build without thread support aborts at the first thread it starts, so it plays every
// round on the calling thread (the rounds and the table are the same either way).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

// The bots' guesses get streams apart from the world's, and apart from each other's.
std::uint64_t GuessSeed(std::uint64_t seed, BotKind bot) {
    return seed ^ (0xA24BAED4963EE407ull * (static_cast<std::uint64_t>(bot) + 1));
}

RoundResult PlayOne(const SimPlan& plan, BotKind bot, int round) {
    game::bots::RoundSetup setup;
    setup.bot = bot;
    setup.gridSize = plan.gridSize;
    setup.spawn = plan.spawn;
    setup.gravity = plan.gravity;
    setup.scoreModifier = plan.scoreModifier;
    BotRandom world(BotRandom::StreamSeed(plan.seed, static_cast<std::uint64_t>(round)));
    BotRandom guesses(BotRandom::StreamSeed(GuessSeed(plan.seed, bot), static_cast<std::uint64_t>(round)));
    return game::bots::PlayRound(setup, world, guesses);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lower + upper) / 2.0;
}

}  // namespace

BotSummary Summarise(const SimPlan& plan, BotKind bot, const std::vector<RoundResult>& rounds) {
    BotSummary s;
    s.bot = bot;
    s.gridSize = plan.gridSize;
    s.spawn = plan.spawn;
    s.gravity = plan.gravity;
    s.rounds = static_cast<int>(rounds.size());
    std::vector<double> scores;
    scores.reserve(rounds.size());
    double scoreSum = 0.0, mergeSum = 0.0;
    for (const RoundResult& r : rounds) {
        if (r.won) ++s.wins;
        scores.push_back(static_cast<double>(r.score));
        scoreSum += static_cast<double>(r.score);
        mergeSum += static_cast<double>(r.merges);
        ++s.highest[static_cast<std::size_t>(std::clamp(r.highest - 6, 0, 4))];
    }
    if (s.rounds == 0) return s;
    const double n = static_cast<double>(s.rounds);
    s.winRate = s.wins / n;
    s.meanScore = scoreSum / n;
    s.medianScore = Median(std::move(scores));
    s.mergesPerRound = mergeSum / n;
    const double z = 1.959963984540054;
    const double centre = (s.winRate + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(s.winRate * (1 - s.winRate) / n + z * z / (4 * n * n));
    s.winLow = std::max(0.0, centre - half);
    s.winHigh = std::min(1.0, centre + half);
    return s;
}

std::vector<BotSummary> RunSimulation(const SimPlan& plan, const std::function<void(long, long)>& onProgress) {
    const long perBot = plan.rounds;
    const long total = perBot * static_cast<long>(plan.bots.size());
    std::vector<std::vector<RoundResult>> results(plan.bots.size(), std::vector<RoundResult>(static_cast<std::size_t>(perBot)));
    std::atomic<long> next{0};
    std::atomic<long> done{0};
    // Plays up to `jobs` of the rounds not yet taken.
    auto work = [&](long jobs) {
        for (long job = next++; job < total; job = next++) {
            const std::size_t bot = static_cast<std::size_t>(job / perBot);
            const int round = static_cast<int>(job % perBot);
            results[bot][static_cast<std::size_t>(round)] = PlayOne(plan, plan.bots[bot], round);
            ++done;
            if (--jobs == 0) return;
        }
    };
    const int threads = kHasThreads ? std::max(1, plan.threads) : 1;
    if (threads == 1) {
        // One thread: the rounds in order on this one, with the progress after each.
        while (done.load() < total) {
            work(1);
            if (onProgress) onProgress(done.load(), total);
        }
    } else {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) workers.emplace_back(work, total);
        if (onProgress) {
            while (done.load() < total) {
                onProgress(done.load(), total);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            onProgress(total, total);
        }
        for (std::thread& w : workers) w.join();
    }

    std::vector<BotSummary> rows;
    for (std::size_t b = 0; b < plan.bots.size(); ++b) rows.push_back(Summarise(plan, plan.bots[b], results[b]));
    return rows;
}

}  // namespace frontends::sim
