// The wobbly-sim program as a user runs it: its table and CSV, the same table for the same seed
// whatever the thread count, the configured spawn range by default, a progress bar only for
// long runs, and exit status 2 with a message for a bad option.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/CliHarness.h"

#ifndef WOBBLY_SIM_PATH
#error "the simulator's tests need the path of wobbly-sim"
#endif

namespace e2e {
namespace {

// Runs the simulator as a separate program and reads its CSV back as rows of text cells, so the
// tests check only what a user would see: exit status, standard output and standard error.
class SimProgramTest : public CliTest {
protected:
    CliRun Sim(const std::vector<std::string>& args) { return Execute(WOBBLY_SIM_PATH, args, {}, "sim-"); }

    // Splits at line ends and commas alone, with no handling of quotes, so a comma inside a value
    // would shift the cells after it. Row 0 is the header; an empty last cell is dropped, as
    // "a,b," gives two cells.
    static std::vector<std::vector<std::string>> Rows(const std::string& csv) {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(csv);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
            rows.push_back(cells);
        }
        return rows;
    }

    // Finds a cell by its header name, so columns may move without breaking the tests. The rows
    // must not be empty, since the header is read unchecked. An unknown name fails the test and
    // gives an empty string, on which std::stod then throws; a missing row throws from at().
    static std::string Column(const std::vector<std::vector<std::string>>& rows, std::size_t row, const std::string& name) {
        for (std::size_t i = 0; i < rows[0].size(); ++i)
            if (rows[0][i] == name) return rows.at(row).at(i);
        ADD_FAILURE() << "no column " << name;
        return {};
    }
};

TEST_F(SimProgramTest, TheSameSeedGivesTheSameTableWhateverTheThreadCount) {
    const std::vector<std::string> args{"--bots", "random,greedy,human", "--rounds", "24", "--seed", "5", "--csv"};
    auto with = [&](const char* threads) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--threads", threads});
        return Sim(a);
    };
    const CliRun one = with("1"), four = with("4");
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    // Compares the whole output, so neither the order of the rows nor any figure in them may
    // depend on how the threads share the work.
    EXPECT_EQ(one.out, four.out);

    const auto rows = Rows(one.out);
    ASSERT_EQ(rows.size(), 4u) << "a header and a row per bot";
    // Rows follow the order given to --bots: row 1 is random, row 2 greedy, row 3 human.
    EXPECT_EQ(Column(rows, 1, "bot"), "random");
    EXPECT_EQ(Column(rows, 3, "bot"), "human");
    EXPECT_EQ(Column(rows, 1, "rounds"), "24");
    EXPECT_EQ(Column(rows, 1, "grid_size"), "5");
    EXPECT_EQ(Column(rows, 1, "gravity"), "column");
    EXPECT_EQ(Column(rows, 1, "spawn_min"), std::to_string(ConfiguredSpawn().min)) << "the configured range by default";
    EXPECT_EQ(Column(rows, 1, "spawn_max"), std::to_string(ConfiguredSpawn().max));
    const double rate = std::stod(Column(rows, 3, "win_rate"));
    EXPECT_GE(rate, 0.0);
    EXPECT_LE(rate, 1.0);
    EXPECT_LE(std::stod(Column(rows, 3, "win_low")), rate);
    EXPECT_GE(std::stod(Column(rows, 3, "win_high")), rate);

    // Only the seed differs from the first run, so a program that ignored --seed would fail here.
    const CliRun other = Sim({"--bots", "random,greedy,human", "--rounds", "24", "--seed", "6", "--csv"});
    EXPECT_NE(other.out, one.out);
}

TEST_F(SimProgramTest, TheTableNamesTheBoardAndTheOptionsChangeIt) {
    const CliRun run = Sim({"--bots", "greedy", "--grid-size", "4", "--spawn", "1,3", "--gravity", "two-sided",
                            "--rounds", "10"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("win"), std::string::npos);
    // The upper end of --spawn is exclusive: 1,3 is shown as 1-2.
    EXPECT_NE(run.out.find("greedy  4x4   1-2    two-sided"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << "a quick run shows no progress bar: " << run.err;
}

TEST_F(SimProgramTest, ALongRunShowsItsProgressOnStandardError) {
    const CliRun run = Sim({"--bots", "human", "--rounds", "600", "--threads", "1", "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("600/600 rounds"), std::string::npos) << run.err.substr(0, 200);
    EXPECT_EQ(Rows(run.out).size(), 2u) << "the bar stays out of the table";
}

TEST_F(SimProgramTest, ABadOptionExitsWithTwoAndSaysWhy) {
    // In turn: an unknown bot, a minimum above the maximum, a thread count that is no number, and
    // an unknown option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bots", "oracle"}, {"--spawn", "4,2"}, {"--threads", "x"}, {"--what"}}) {
        const CliRun run = Sim(args);
        EXPECT_EQ(run.status, 2) << args[0];
        // Searching backwards from position 0 can match only at the very start, so the message
        // must begin with the program's name.
        EXPECT_EQ(run.err.rfind("wobbly-sim: ", 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // Help that was asked for is no error: it exits with 0 and goes to standard output.
    const CliRun help = Sim({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--spawn MIN,MAX"), std::string::npos);
}

}  // namespace
}  // namespace e2e
