// Scores as the player reads them: thousands grouped, at every size and both ends of the range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/util/GroupedNumber.h"

namespace {

TEST(GroupedNumber, GroupsThousandsWithCommas) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {2845, "2,845"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-5, "-5"},
        {-2147483648LL, "-2,147,483,648"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::GroupedNumber(c.value), c.text) << c.value;
}

}  // namespace
