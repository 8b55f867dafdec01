// What the player asked of every program on the device, as far as a front end can learn it.
#pragma once

namespace game {

struct SystemPreferences {
    // The system asks programs to keep movement to a minimum.
    bool reducedMotion = false;
    // The system asks for more contrast than the usual look has.
    bool highContrast = false;
};

}  // namespace game
