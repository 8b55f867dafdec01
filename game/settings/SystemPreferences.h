// What the player asked of every program on the device, as far as a front end can learn it.
#pragma once

#include <string>
#include <vector>

namespace game {

struct SystemPreferences {
    // The system asks programs to keep movement to a minimum.
    bool reducedMotion = false;
    // The system asks for more contrast than the usual look has.
    bool highContrast = false;
    // The languages the player reads, most wanted first, as the system names them
    // ("de_AT.UTF-8", "pt-BR"); none where it does not say.
    std::vector<std::string> languages;
};

}  // namespace game
