// The values new blocks are drawn from: [minValue, maxValue), as in the configuration.
#pragma once

namespace game {

struct SpawnRange {
    int minValue = 1;
    int maxValue = 5;
    bool operator==(const SpawnRange&) const = default;
};

}  // namespace game
