// Names of the screen types, as log lines and template names write them.
#include "game/config/GUIScreenType.h"

namespace game {

std::string ToString(GUIScreenType type) {
    switch (type) {
        case GUIScreenType::Gameplay: return "Gameplay";
        case GUIScreenType::GameoverWin: return "GameoverWin";
        case GUIScreenType::GameoverLose: return "GameoverLose";
        case GUIScreenType::CoinsCollection: return "CoinsCollection";
        case GUIScreenType::Reshuffle: return "Reshuffle";
        case GUIScreenType::Tutorial: return "Tutorial";
        case GUIScreenType::Settings: return "Settings";
        case GUIScreenType::Statistics: return "Statistics";
        case GUIScreenType::Daily: return "Daily";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

// ToString names every member (the compiler warns of a missing case), and only those.
bool IsGUIScreenType(std::int32_t value) { return ToString(static_cast<GUIScreenType>(value)) != std::to_string(value); }

}  // namespace game
