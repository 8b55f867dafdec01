// The driver's command-line options: defaults, every option's good values, and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/DriverOptions.h"

namespace frontends::headless {
namespace {

using Args = std::vector<std::string>;

// Feeds argument lists to ParseDriverOptions and checks the options that come back: the defaults
// for an empty list, the value of every option given, and a refusal with a reason for each bad
// list. The result is an optional, so each test asserts that it holds something before reading it.
TEST(DriverOptions, DefaultsMatchAPortraitPhoneAtSixtyFrames) {
    std::string error;
    const auto o = ParseDriverOptions({}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(o->dataDir.empty());
    EXPECT_FALSE(o->seed.has_value()) << "without --seed the game is unseeded";
    EXPECT_DOUBLE_EQ(o->dt, 1.0 / 60.0);
    EXPECT_FALSE(o->twoSidedGravity);
    EXPECT_EQ(o->gridSize, 5);
    EXPECT_EQ(o->screenWidth, 1080);
    EXPECT_EQ(o->screenHeight, 1920);
    EXPECT_FALSE(o->system.reducedMotion);
}

TEST(DriverOptions, EveryOptionTakesItsValue) {
    std::string error;
    // 4294967295 is the largest 32-bit unsigned number; the table of bad options holds the next
    // one up, which must be refused.
    const auto o = ParseDriverOptions({"--data-dir", "/tmp/x", "--seed", "4294967295", "--dt", "0.02", "--gravity",
                                       "two-sided", "--grid-size", "8", "--screen", "720x1280", "--prefers-reduced-motion"},
                                      error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_DOUBLE_EQ(o->dt, 0.02);
    EXPECT_TRUE(o->twoSidedGravity);
    EXPECT_EQ(o->gridSize, 8);
    EXPECT_EQ(o->screenWidth, 720);
    EXPECT_EQ(o->screenHeight, 1280);
    EXPECT_TRUE(o->system.reducedMotion);

    const auto column = ParseDriverOptions({"--gravity", "two-sided", "--gravity", "column", "--seed", "0"}, error);
    ASSERT_TRUE(column.has_value()) << error;
    EXPECT_FALSE(column->twoSidedGravity) << "the last one counts";
    // The seed is itself optional, and an empty one does not equal 0, so this tells a given seed
    // of 0 from no seed at all.
    EXPECT_EQ(column->seed, 0u);
}

class BadOptions : public ::testing::TestWithParam<Args> {};

TEST_P(BadOptions, AreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(ParseDriverOptions(GetParam(), error).has_value());
    EXPECT_FALSE(error.empty());
}

// Besides bad values, the rows cover an option at the end of the list with no value after it, an
// empty folder name, an unknown option and a bare word, which is not taken for a script. A dt of 2
// is a proper number but too large.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(Args{"--seed", "-1"}, Args{"--seed", "4294967296"}, Args{"--seed", "abc"}, Args{"--seed"},
                      Args{"--dt", "0"}, Args{"--dt", "-0.1"}, Args{"--dt", "nan"}, Args{"--dt", "inf"},
                      Args{"--dt", "2"}, Args{"--dt", "0.1s"}, Args{"--gravity", "up"}, Args{"--gravity"},
                      Args{"--grid-size", "0"}, Args{"--grid-size", "-3"}, Args{"--grid-size", "5x"},
                      Args{"--screen", "1080"}, Args{"--screen", "0x100"}, Args{"--screen", "10x-5"},
                      Args{"--screen", "x"}, Args{"--screen", "1080x1920x3"}, Args{"--data-dir"},
                      Args{"--data-dir", ""}, Args{"--frobnicate"}, Args{"script.txt"}));

}  // namespace
}  // namespace frontends::headless
