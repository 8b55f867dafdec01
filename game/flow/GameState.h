// The game's states, announced on every change by "PreGameStateChange" and
// "PostGameStateChange" with (new state, previous state).
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class GameState : std::int32_t {
    SplashScreen = 0,
    Settings = 1,
    PreGameplay = 2,
    Gameplay = 3,
    PostGameplay = 4,
    Pause = 5,
    Menu = 6,
    GameOverWin = 7,
    GameOverLose = 8,
};

// The member's name, e.g. "GameOverWin"; "GameState(n)" for a value outside the list.
std::string_view ToString(GameState state);

}  // namespace game
