// The driver's script lines: every verb with its arguments, and the lines it must refuse.
#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/Command.h"

namespace frontends::headless {
namespace {

using K = Command::Kind;

// Runs ParseCommand over two tables: lines that must become a command and lines that must be
// refused with a reason. A row here names the fields its verb sets and leaves the rest at their
// defaults. The test compares every field, so a verb that fills in a field it should not touch
// fails as well.
struct GoodLine {
    const char* line;
    K kind;
    long count = 0;
    double seconds = 0.0;
    int column = 0, row = 0;
    const char* button = "";
};

// gtest finds this by argument type and uses it to show a failing row by its line; without it the
// row would be printed as raw bytes. Going through PrintToString quotes the line and makes tabs
// and a trailing carriage return visible.
inline void PrintTo(const GoodLine& g, std::ostream* os) { *os << ::testing::PrintToString(std::string(g.line)); }

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseToTheirCommand) {
    const GoodLine& g = GetParam();
    std::string error;
    const auto c = ParseCommand(g.line, error);
    // Ends the test here on a refusal, since the lines below read the command.
    ASSERT_TRUE(c.has_value()) << "'" << g.line << "': " << error;
    EXPECT_EQ(c->kind, g.kind);
    EXPECT_EQ(c->count, g.count);
    EXPECT_DOUBLE_EQ(c->seconds, g.seconds);
    EXPECT_EQ(c->column, g.column);
    EXPECT_EQ(c->row, g.row);
    EXPECT_EQ(c->button, g.button);
}

// Fields are filled by position, so a tap row has to pass 0 and 0.0 before its column and row.
// Screen lines come back in the same two fields: 1920x1080 is column 1920, row 1080. Empty lines
// and comments are good lines of kind Blank, not errors.
INSTANTIATE_TEST_SUITE_P(Table, GoodLines,
                         ::testing::Values(GoodLine{"frames 10", K::Frames, 10}, GoodLine{"frames 0", K::Frames, 0},
                                           GoodLine{"wait 0.5", K::Wait, 0, 0.5}, GoodLine{"wait 2", K::Wait, 0, 2.0},
                                           GoodLine{"settle", K::Settle}, GoodLine{"pause", K::Pause},
                                           GoodLine{"resume", K::Resume}, GoodLine{"quit", K::Quit},
                                           GoodLine{"state", K::State}, GoodLine{"tap 2 3", K::Tap, 0, 0.0, 2, 3},
                                           GoodLine{"  tap\t0  4  ", K::Tap, 0, 0.0, 0, 4},
                                           GoodLine{"click start", K::Click, 0, 0.0, 0, 0, "start"},
                                           GoodLine{"click next", K::Click, 0, 0.0, 0, 0, "next"},
                                           GoodLine{"screen 1920x1080", K::Screen, 0, 0.0, 1920, 1080},
                                           GoodLine{"clipboard refuse", K::Clipboard, 0, 0.0, 0, 0, "refuse"},
                                           GoodLine{"clipboard allow", K::Clipboard, 0, 0.0, 0, 0, "allow"},
                                           GoodLine{"clipboard refuse-last", K::Clipboard, 0, 0.0, 0, 0, "refuse-last"},
                                           // A script written on another system ends its lines in CR LF.
                                           GoodLine{"state\r", K::State}, GoodLine{"", K::Blank},
                                           GoodLine{"   ", K::Blank}, GoodLine{"# a comment", K::Blank}));

class BadLines : public ::testing::TestWithParam<const char*> {};

TEST_P(BadLines, AreRefusedWithAReason) {
    std::string error;
    const auto c = ParseCommand(GetParam(), error);
    EXPECT_FALSE(c.has_value()) << "'" << GetParam() << "' was taken";
    EXPECT_FALSE(error.empty());
}

// Most rows are near misses: an argument too few or too many, a wrong letter case, or a number
// with something left over, such as 1s. The words nan and inf count as numbers for strtod and its
// like, so a sign check alone would not be enough to refuse them all. 10000001 frames is refused
// for its size.
INSTANTIATE_TEST_SUITE_P(Table, BadLines,
                         ::testing::Values("frames", "frames -1", "frames 1.5", "frames x", "frames 10 20",
                                           "frames 10000001", "wait", "wait -1", "wait nan", "wait inf", "wait 1s",
                                           "wait 1 2", "tap 1", "tap a b", "tap 1 2 3", "tap 1.0 2", "click",
                                           "click stop", "click start now", "settle now", "state 1", "quit now",
                                           "jump", "Frames 1", "tap2 3", "screen", "screen 1920", "screen 0x1080",
                                           "screen 1920x", "screen -5x10", "screen 20000x10", "screen 10x10x10",
                                           "screen 1920 1080", "screen 1920x1080 now", "clipboard", "clipboard deny",
                                           "clipboard refuse now"));

}  // namespace
}  // namespace frontends::headless
