// The simulator's reading of its options and its sums over rounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/sim/SimOptions.h"
#include "frontends/sim/Simulation.h"

namespace frontends::sim {
namespace {

using game::bots::RoundResult;

// Takes the simulator in two stages: an argument list becomes options or an error, and a plan
// becomes one summary per bot. Summarise is fed hand-made rounds, so that each expected sum can be
// worked out on paper. RunSimulation plays real rounds from a seed, so its results are compared
// only with those of another run, not with fixed figures. Its optional callback reports progress
// while the rounds are played.
TEST(SimOptionsTest, ReadsEveryOption) {
    std::string error;
    const auto o = ParseSimOptions({"--bots", "human,greedy", "--grid-size", "6", "--spawn", "1,4", "--gravity",
                                    "two-sided", "--rounds", "50", "--seed", "9", "--threads", "3", "--csv"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->bots, (std::vector<game::bots::BotKind>{game::bots::BotKind::Human, game::bots::BotKind::Greedy}));
    EXPECT_EQ(o->gridSize, 6);
    EXPECT_EQ(o->spawn, (game::rules::SpawnRange{1, 4}));
    EXPECT_EQ(o->gravity, game::rules::Gravity::TwoSided);
    EXPECT_EQ(o->rounds, 50);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(o->threads, 3);
    EXPECT_TRUE(o->csv);

    const auto defaults = ParseSimOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->spawn.has_value()) << "the configured range unless told";
    // Zero stands for every core only as the default: "--threads 0" given as an argument is
    // refused in the next test.
    EXPECT_EQ(defaults->threads, 0) << "every core unless told";
}

TEST(SimOptionsTest, RejectsBadValuesNamingTheOption) {
    // Each entry is a whole command line with one mistake. The last two differ in kind: an option
    // without its value, and an option that does not exist.
    const std::vector<std::vector<std::string>> bad{
        {"--bots", "random,genius"}, {"--grid-size", "1"}, {"--grid-size", "5x5"}, {"--spawn", "3,3"},
        {"--spawn", "0,4"},          {"--spawn", "1,11"},  {"--spawn", "1"},       {"--gravity", "up"},
        {"--rounds", "0"},           {"--seed", "-1"},     {"--threads", "0"},     {"--rounds"},
        {"--fast"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseSimOptions(args, error)) << args[0];
        // The message must contain the option's name, so a new case has to put the faulty option
        // first.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(SimulationTest, SumsWinsScoresMergesAndHighestValues) {
    SimPlan plan;
    std::vector<RoundResult> rounds;
    // Rounds 0 to 2 are won with a highest value of 10; the others take 5 + i % 5. Counted from
    // the low end, 5 and 6 share the first bin and give 2, then 7 gives 1, 8 gives 2, 9 gives 2
    // and 10 gives 3.
    for (int i = 0; i < 10; ++i) rounds.push_back(RoundResult{i < 3, 100 * i, 10 + i, i < 3 ? 10 : 5 + i % 5});
    const BotSummary s = Summarise(plan, game::bots::BotKind::Human, rounds);
    EXPECT_EQ(s.rounds, 10);
    EXPECT_EQ(s.wins, 3);
    EXPECT_DOUBLE_EQ(s.winRate, 0.3);
    // Wilson's interval for 3 of 10.
    EXPECT_NEAR(s.winLow, 0.1078, 1e-3);
    EXPECT_NEAR(s.winHigh, 0.6032, 1e-3);
    EXPECT_DOUBLE_EQ(s.meanScore, 450.0);
    // The scores run from 0 to 900 in hundreds. Ten is an even count, so the median is the mean of
    // the middle two, 400 and 500.
    EXPECT_DOUBLE_EQ(s.medianScore, 450.0);
    // Merges run from 10 to 19, which is 145 over 10 rounds.
    EXPECT_DOUBLE_EQ(s.mergesPerRound, 14.5);
    // Highest values 10, 10, 10, 8, 9, 5, 6, 7, 8, 9.
    EXPECT_EQ(s.highest, (std::array<int, 5>{2, 1, 2, 2, 3}));

    // No win and every win stay inside [0, 1].
    const BotSummary none = Summarise(plan, game::bots::BotKind::Human, std::vector<RoundResult>(5));
    // The lower bound must be exactly zero, without a rounding remainder, while five losses still
    // leave room for a win rate above zero.
    EXPECT_EQ(none.winLow, 0.0);
    EXPECT_GT(none.winHigh, 0.0);
}

TEST(SimulationTest, TheSameSeedGivesTheSameTableOnAnyNumberOfThreads) {
    SimPlan plan;
    plan.bots = {game::bots::BotKind::Random, game::bots::BotKind::Greedy};
    plan.rounds = 40;
    plan.seed = 3;
    plan.threads = 1;
    const auto one = RunSimulation(plan);
    plan.threads = 5;
    const auto five = RunSimulation(plan);
    ASSERT_EQ(one.size(), 2u);
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].wins, five[i].wins);
        // The means are compared for exact equality, so the order in which threads finish must not
        // change how the scores are added up.
        EXPECT_EQ(one[i].meanScore, five[i].meanScore);
        EXPECT_EQ(one[i].medianScore, five[i].medianScore);
        EXPECT_EQ(one[i].mergesPerRound, five[i].mergesPerRound);
    }
    plan.seed = 4;
    EXPECT_NE(RunSimulation(plan)[0].meanScore, one[0].meanScore) << "another seed, other rounds";
}

// One thread plays on the calling thread (as a web build without threads must), so the progress
// comes from within the run: once a round, ending at the total.
TEST(SimulationTest, OneThreadReportsEveryRoundAndEndsAtTheTotal) {
    SimPlan plan;
    plan.bots = {game::bots::BotKind::Random, game::bots::BotKind::Greedy};
    plan.rounds = 6;
    plan.threads = 1;
    std::vector<long> seen;
    RunSimulation(plan, [&](long done, long total) {
        // Two bots at six rounds each make 12: the total counts rounds over all bots.
        EXPECT_EQ(total, 12);
        // The vector is filled without a lock, which holds only because a single thread calls back
        // on the caller's own thread.
        seen.push_back(done);
    });
    std::vector<long> expected(12);
    for (long i = 0; i < 12; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace frontends::sim
