// What a screen reader is told of the game: the board as a grid of labelled cells, the buttons
// a finger could press now, and a line that says what the last tap did. A front end that has
// an accessibility tree (the web page) mirrors it; the game draws nothing for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameState.h"

namespace engine {
class Button;
class UIEventSystem;
}  // namespace engine

namespace game {

class Grid;
class GameManager;

class ScreenReaderFeed : public engine::Component {
public:
    engine::Ref<Grid> grid;
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::UIEventSystem> eventSystem;

    // The whole description, as JSON:
    //   {"board": null | {"size": n, "rows": [[{"column", "row", "value", "label"}...]...]},
    //    "buttons": [{"id", "label"}...], "announcement": "...", "said": k}
    // The board's rows run from the far side of the board to the near one, as a player sees
    // them from the top of the screen down. The board is null while taps on it do not count.
    // `said` counts the announcements made, so that one said twice reads as new.
    nlohmann::ordered_json Describe() const;
    // The description's text when it changed since the last call, else none.
    std::optional<std::string> TakeChange();
    // The reachable button the description names by that id, or none.
    engine::Button* ButtonById(const std::string& id) const;

    // A cell's label: its value and whether it can merge.
    static std::string CellLabel(int value, int equalNeighbours);

protected:
    void Start() override;
    void Update() override;

private:
    void Say(std::string line);
    void WatchTurns();
    void WatchRoundEnd();
    nlohmann::ordered_json BoardJson() const;
    nlohmann::ordered_json ButtonsJson() const;

    int seenTurns_ = 0;
    GameState seenState_ = GameState::SplashScreen;
    std::int32_t seenLevel_ = 0;
    std::string announcement_;
    int said_ = 0;
    std::string handedOut_;
};

}  // namespace game
