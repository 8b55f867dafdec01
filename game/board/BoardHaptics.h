// The pulses the board and its tap input give, in one place.
#pragma once

namespace game::haptics {

// A tap that hit a tile.
void Light();
// A merging block's link has finished its slide in a perfect merge.
void Medium();

}  // namespace game::haptics
