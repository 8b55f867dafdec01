// Driving the main scene from a script, and reading its state back.
#include "frontends/headless/GameSession.h"

#include "frontends/headless/GameStateJson.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/connections/LinkManager.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GameOverPanel.h"
#include "game/gui/GameplayPanel.h"
#include "game/gui/StartPanel.h"

namespace frontends::headless {

namespace {

// The button of an open screen, found through its panel: start on the tutorial, next on a result.
engine::Button* FindButton(game::GUIManager& gui, const std::string& which) {
    for (const auto& screen : gui.AllOpenedUIScreens) {
        game::GUIScreen* s = screen.get();
        if (!s) continue;
        engine::GameObject& root = s->gameObject();
        if (which == "start") {
            if (auto* panel = root.GetComponentInChildren<game::StartPanel>())
                if (engine::Button* b = panel->tapToStartButton.get()) return b;
        } else if (auto* panel = root.GetComponentInChildren<game::GameOverPanel>()) {
            if (engine::Button* b = panel->nextBtn.get()) return b;
        }
    }
    return nullptr;
}

// Whether the element is the button's object or lies inside it.
bool Within(const engine::GameObject* element, const engine::GameObject& button) {
    for (const engine::Transform* t = element ? &element->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &button) return true;
    return false;
}

}  // namespace

GameSession::GameSession(double dt, int screenWidth, int screenHeight, const game::MainSceneSettings& settings)
    : dt_(dt) {
    scene_.display().SetSize(screenWidth, screenHeight);
    parts_ = game::BuildMainScene(scene_, settings);
}

void GameSession::Frame() { scene_.Step(dt_); }

bool GameSession::Busy() const {
    const game::Grid* grid = parts_.grid.get();
    return scene_.StartsPending() || scene_.SystemsBusy() || (grid && grid->isBusy());
}

std::string GameSession::Tap(int column, int row) {
    game::Grid* grid = parts_.grid.get();
    engine::Camera* camera = parts_.camera.get();
    if (!grid || !camera) return "tap: the scene has no board or camera";
    game::Tile* tile = grid->TileAt(column, row);
    if (!tile) return "tap: no tile at " + std::to_string(column) + " " + std::to_string(row);
    const engine::Vec3 screen = camera->WorldToScreenPoint(tile->TilePosition());
    const engine::Vec2 point{screen.x, screen.y};
    scene_.input().SetPointer(true, point);
    Frame();
    scene_.input().SetPointer(false, point);
    return {};
}

std::string GameSession::Click(const std::string& button) {
    game::GUIManager* gui = parts_.guiManager.get();
    engine::UIEventSystem* events = parts_.eventSystem.get();
    if (!gui || !events) return "click: the scene has no screens";
    engine::Button* target = FindButton(*gui, button);
    if (!target) return "click " + button + ": no open screen carries that button";
    auto* rect = target->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return "click " + button + ": the button has no rectangle";
    const engine::Vec2 centre = rect->screenRect().center();
    // A press that cannot reach the button would do nothing; a script must hear of that
    // rather than go on as if it had clicked.
    if (!target->IsInteractable()) return "click " + button + ": the button does not take presses now";
    if (!Within(events->RaycastTop(centre), target->gameObject()))
        return "click " + button + ": another element covers the button";
    // Through the event system, as a finger would.
    scene_.input().SetPointer(true, centre);
    Frame();
    scene_.input().SetPointer(false, centre);
    return {};
}

void GameSession::Pause(bool paused) { scene_.SetPaused(paused); }

void GameSession::Quit() { scene_.Quit(); }

std::string GameSession::StateJson() { return GameStateJson(scene_, parts_); }

}  // namespace frontends::headless
