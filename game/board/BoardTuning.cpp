// Until the configuration assets are wired in, the values the shipped configuration holds.
#include "game/board/BoardTuning.h"

#include <array>

namespace game::tuning {

namespace {
const std::array<engine::Color, 10> kColors{
    engine::Color{0.95f, 0.33f, 0.33f, 1}, engine::Color{0.98f, 0.60f, 0.25f, 1},
    engine::Color{0.98f, 0.85f, 0.30f, 1}, engine::Color{0.55f, 0.85f, 0.35f, 1},
    engine::Color{0.30f, 0.80f, 0.65f, 1}, engine::Color{0.30f, 0.65f, 0.95f, 1},
    engine::Color{0.45f, 0.45f, 0.95f, 1}, engine::Color{0.70f, 0.40f, 0.90f, 1},
    engine::Color{0.95f, 0.45f, 0.75f, 1}, engine::Color{1.00f, 0.80f, 0.20f, 1}};
}  // namespace

float BlockMovementTime() { return 0.2f; }
engine::Color BlockColor(int index) {
    if (index < 0 || index >= static_cast<int>(kColors.size())) return engine::Color{1.0f};
    return kColors[static_cast<std::size_t>(index)];
}
int BlockColorCount() { return static_cast<int>(kColors.size()); }
int ScoreModifier() { return 2; }
int SizeForPerfect() { return 4; }
float WinScreenShowDelay() { return 1.0f; }
int MinSpawnValue() { return 1; }
int MaxSpawnValue() { return 4; }
int ScorePerLevel() { return 100; }

}  // namespace game::tuning
