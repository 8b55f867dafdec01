// Driving the main scene from a script, and reading its state back.
#include "frontends/headless/GameSession.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "game/board/Grid.h"
#include "game/board/InputManager.h"
#include "game/board/TapAim.h"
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

nlohmann::ordered_json HudJson(game::GUIManager& gui) {
    for (const auto& screen : gui.AllOpenedUIScreens) {
        game::GUIScreen* s = screen.get();
        if (!s) continue;
        auto* panel = s->gameObject().GetComponentInChildren<game::GameplayPanel>(true);
        if (!panel) continue;
        nlohmann::ordered_json hud;
        hud["level"] = panel->levelTMP ? panel->levelTMP->text : std::string();
        hud["progress"] = panel->progressBar ? panel->progressBar->value() : 0.0f;
        hud["predicted"] = panel->predictedProgressBar ? panel->predictedProgressBar->fillAmount() : 0.0f;
        return hud;
    }
    return nullptr;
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
    // Where the tile's block shows, as a finger would aim; a tall block in front may hide it.
    const game::InputManager* input = scene_.FindObjectOfType<game::InputManager>();
    const engine::LayerMask mask = input ? input->mask : engine::LayerMask::Everything();
    const engine::Vec2 point = game::TapScreenPoint(scene_, *camera, *tile, mask);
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
    if (!events->isActiveAndEnabled()) return "click " + button + ": UI input is locked for a moment after a press";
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

std::string GameSession::StateJson() {
    nlohmann::ordered_json j;
    j["frame"] = scene_.time().frameCount();
    j["time"] = scene_.time().time();
    game::GameManager* gm = parts_.gameManager.get();
    j["state"] = gm ? std::string(game::ToString(gm->GameState())) : std::string("none");
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    if (game::GUIManager* gui = parts_.guiManager.get())
        for (const auto& screen : gui->AllOpenedUIScreens)
            if (game::GUIScreen* s = screen.get()) screens.push_back(game::ToString(s->GUIScreenType));
    j["screens"] = screens;
    game::Grid* grid = parts_.grid.get();
    j["blocked"] = grid ? grid->isGridBlocked() : true;
    j["score"] = grid ? grid->score() : 0;
    j["level"] = gm ? gm->Progress.Level : 0;
    j["levelScore"] = gm ? gm->Progress.score : 0;
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    nlohmann::ordered_json empty = nlohmann::ordered_json::array();
    if (grid) {
        for (const auto& column : grid->Tiles()) {
            nlohmann::ordered_json values = nlohmann::ordered_json::array();
            nlohmann::ordered_json flags = nlohmann::ordered_json::array();
            for (const auto& tile : column) {
                const game::Tile* t = tile;
                values.push_back(t ? t->TileValue() : -1);
                flags.push_back(t ? t->IsTileEmpty() : true);
            }
            board.push_back(values);
            empty.push_back(flags);
        }
    }
    j["board"] = board;
    j["empty"] = empty;
    game::LinkManager* links = parts_.linkManager.get();
    j["links"] = links ? links->connectionCount() : 0;
    j["hud"] = parts_.guiManager ? HudJson(*parts_.guiManager) : nlohmann::ordered_json(nullptr);
    return j.dump();
}

}  // namespace frontends::headless
