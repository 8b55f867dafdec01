// The game's one scene, built in code: what a scene editor would have authored. Both front ends
// and the tests build exactly this; only the clock, the input and the drawing differ.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/settings/SystemPreferences.h"

namespace engine {
class Scene;
class Camera;
class UIEventSystem;
}  // namespace engine

namespace game {

class Grid;
class LinkManager;
class GameManager;
class GUIManager;
class UndoMove;
class HintController;
class KeyboardCursor;
class ReplayViewer;
class ScreenReaderFeed;

// The room kept clear around the board inside its frame area, as a fraction of the area's
// shorter side.
inline constexpr float kBoardFrameMargin = 0.04f;

struct MainSceneSettings {
    int gridSize = 5;
    float tileSize = 1.0f;
    bool useTwoSidedGravity = false;
    // The first start of a fresh record plays the guided boards (the front ends' choice; tests
    // of the flow leave it off).
    bool offerGuidedRound = false;
    // Today's UTC date as YYYY-MM-DD, asked when the daily board starts; without it there is
    // no daily board.
    std::function<std::string()> utcDate;
    // The device's wishes the player's settings follow until the player sets them.
    SystemPreferences system;
    // A replay code to watch as soon as the game has started (a link or an option opened it).
    std::string replayAtStart;
    // A transfer code a link brought: the settings open on it once the game has started.
    std::string transferAtStart;
    // See GameManager::dailyAtStart.
    std::string dailyAtStart;
    // See GameManager::pageAddress and copyReplayCode.
    std::string pageAddress;
    bool copyReplayCode = false;
};

// The parts of the built scene that front ends, the driver and tests reach for.
struct MainSceneParts {
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::UIEventSystem> eventSystem;
    engine::Ref<Grid> grid;
    engine::Ref<LinkManager> linkManager;
    engine::Ref<GameManager> gameManager;
    engine::Ref<GUIManager> guiManager;
    engine::Ref<UndoMove> undo;
    engine::Ref<HintController> hint;
    engine::Ref<KeyboardCursor> cursor;
    engine::Ref<ReplayViewer> replayViewer;
    engine::Ref<ScreenReaderFeed> screenReader;
};

// Where the game reads its assets and keeps its files. Throws ConfigurationError when an
// asset is missing or bad, so a front end can stop with that message before building.
void PrepareGame(const std::filesystem::path& assetsRoot, const std::filesystem::path& dataFolder);

// Builds the whole game into an empty scene. The board's matrix exists before any component's
// Start runs, so the game manager's first "OnGridReset" finds it.
MainSceneParts BuildMainScene(engine::Scene& scene, const MainSceneSettings& settings);

}  // namespace game
