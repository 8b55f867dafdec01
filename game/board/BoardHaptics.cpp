// Until the haptics service is wired in, the pulses go nowhere.
#include "game/board/BoardHaptics.h"

namespace game::haptics {

void Light() {}
void Medium() {}

}  // namespace game::haptics
