// A board cell as a screen reader reads it: its value, and how many equal neighbours it could
// merge with.
#include <gtest/gtest.h>

#include <string>

#include "game/gui/ScreenReaderFeed.h"

namespace {

TEST(ScreenReaderFeed, ACellSaysItsValueAndWhetherItCanMerge) {
    struct Case {
        int value, equal;
        const char* label;
    };
    const Case cases[] = {
        {4, 0, "4, no equal neighbour"},
        {4, 1, "4, can merge with 1 neighbour"},
        {4, 2, "4, can merge with 2 neighbours"},
        {10, 4, "10, can merge with 4 neighbours"},
        {-1, 0, "empty"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::ScreenReaderFeed::CellLabel(c.value, c.equal), c.label) << c.value << "/" << c.equal;
}

}  // namespace
