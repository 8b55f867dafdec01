// Pitch choices for effects. Nothing reads them yet: effects play at their source's pitch.
#pragma once

#include <cstdint>

namespace game {

enum class PitchType : std::int32_t {
    Normal = 0,
    Low = 1,
    High = 2,
    RandomLow = 3,
    RandomNormal = 4,
    RandomHigh = 5,
};

}  // namespace game
