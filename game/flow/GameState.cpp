// Names of the game states, for log lines and test messages.
#include "game/flow/GameState.h"

namespace game {

std::string_view ToString(GameState state) {
    switch (state) {
        case GameState::SplashScreen: return "SplashScreen";
        case GameState::Settings: return "Settings";
        case GameState::PreGameplay: return "PreGameplay";
        case GameState::Gameplay: return "Gameplay";
        case GameState::PostGameplay: return "PostGameplay";
        case GameState::Pause: return "Pause";
        case GameState::Menu: return "Menu";
        case GameState::GameOverWin: return "GameOverWin";
        case GameState::GameOverLose: return "GameOverLose";
    }
    return "GameState(?)";
}

}  // namespace game
