// The largest-group hint and the group search it uses.
#include "game/assist/HintChooser.h"

#include <array>

namespace game {

namespace {

bool Inside(const BoardValues& values, int column, int row) {
    return column >= 0 && row >= 0 && column < static_cast<int>(values.size()) &&
           row < static_cast<int>(values[static_cast<std::size_t>(column)].size());
}

int ValueAt(const BoardValues& values, int column, int row) {
    return values[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

}  // namespace

int GroupSize(const BoardValues& values, int column, int row) {
    if (!Inside(values, column, row)) return 0;
    const int value = ValueAt(values, column, row);
    if (value < 1) return 0;
    std::vector<std::vector<bool>> seen(values.size());
    for (std::size_t c = 0; c < values.size(); ++c) seen[c].assign(values[c].size(), false);
    std::vector<engine::IVec2> open{{column, row}};
    seen[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = true;
    int size = 0;
    constexpr std::array<engine::IVec2, 4> kSteps{engine::IVec2{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!open.empty()) {
        const engine::IVec2 at = open.back();
        open.pop_back();
        ++size;
        for (const engine::IVec2 step : kSteps) {
            const engine::IVec2 next = at + step;
            if (!Inside(values, next.x, next.y) || ValueAt(values, next.x, next.y) != value) continue;
            std::vector<bool>& seenColumn = seen[static_cast<std::size_t>(next.x)];
            if (seenColumn[static_cast<std::size_t>(next.y)]) continue;
            seenColumn[static_cast<std::size_t>(next.y)] = true;
            open.push_back(next);
        }
    }
    return size;
}

std::optional<engine::IVec2> LargestGroupHint::Choose(const BoardValues& values, rules::SpawnRange /*spawns*/) {
    std::optional<engine::IVec2> best;
    int bestSize = 1;
    int bestValue = 0;
    for (int c = 0; c < static_cast<int>(values.size()); ++c)
        for (int r = 0; r < static_cast<int>(values[static_cast<std::size_t>(c)].size()); ++r) {
            const int size = GroupSize(values, c, r);
            const int value = ValueAt(values, c, r);
            if (size < 2) continue;
            if (size > bestSize || (size == bestSize && value > bestValue)) {
                best = engine::IVec2{c, r};
                bestSize = size;
                bestValue = value;
            }
        }
    return best;
}

std::unique_ptr<HintChooser> MakeHintChooser() { return std::make_unique<LargestGroupHint>(); }

}  // namespace game
