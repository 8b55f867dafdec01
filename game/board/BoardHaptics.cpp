// The board's pulses through the haptics service, which keeps its own on/off switch.
#include "game/board/BoardHaptics.h"

#include "engine/services/Haptics.h"

namespace game::haptics {

void Light() { engine::Haptics::instance().Light(); }
void Medium() { engine::Haptics::instance().Medium(); }

}  // namespace game::haptics
