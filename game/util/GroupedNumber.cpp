// Thousands grouping, the same on every platform whatever the locale.
#include "game/util/GroupedNumber.h"

namespace game {

std::string GroupedNumber(std::int64_t value) { return GroupedNumber(value, ","); }

std::string GroupedNumber(std::int64_t value, std::string_view separator) {
    const bool negative = value < 0;
    // Through the unsigned magnitude, so that the lowest value has one too.
    const std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace game
