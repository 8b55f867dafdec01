// The names of the screens, the key under which opened screens and screen templates are found,
// and the kind of panel a screen is. They sit with the configuration, whose screen list names
// them, so that the flow below the screens can ask for one by name.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class GUIScreenType : std::int32_t {
    Gameplay = 0,
    GameoverWin = 1,
    GameoverLose = 2,
    CoinsCollection = 3,
    Reshuffle = 4,
    Tutorial = 5,
    // A popup over whichever screen opened it.
    Settings = 6,
    Statistics = 7,
    // The daily boards: today's and the days before it.
    Daily = 8,
};

enum class PanelType : std::int32_t {
    Screen = 0,
    Popup = 1,
};

// The member's name ("CoinsCollection"); the number for a value outside the list, as a log
// line has to name whatever it was asked for.
std::string ToString(GUIScreenType type);
// Whether the number is one of the members, as a configuration asset must name them.
bool IsGUIScreenType(std::int32_t value);

}  // namespace game
