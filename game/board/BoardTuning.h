// The tuning values the board and its links read, gathered in one place.
#pragma once

#include "engine/core/Math.h"

namespace game::tuning {

// Seconds of one block move, and the step between staggered moves.
float BlockMovementTime();
// The configured colour at index; an index outside the table gives white.
engine::Color BlockColor(int index);
int BlockColorCount();
int ScoreModifier();
int SizeForPerfect();
float WinScreenShowDelay();
int MinSpawnValue();
int MaxSpawnValue();

}  // namespace game::tuning
