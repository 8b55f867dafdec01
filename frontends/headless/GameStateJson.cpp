// The game's state as the driver prints it, for any front end that runs the main scene.
#include "frontends/headless/GameStateJson.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/connections/LinkManager.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GameplayPanel.h"

namespace frontends::headless {

namespace {

// Turns the scene's clock and the managers held in parts into one line of JSON, keeping no state
// between calls. GameStateJson writes the keys in the order they are assigned, since ordered_json
// preserves insertion order, and puts a fixed default where a manager is absent, so the top-level
// keys stay the same. For the HUD it calls HudJson, which searches the opened screens in order and
// stops at the first one carrying a gameplay panel.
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
    // With no gameplay panel on an opened screen, hud is null, which a reader can tell apart from
    // a panel showing zeros.
    return nullptr;
}

}  // namespace

std::string GameStateJson(const engine::Scene& scene, const game::MainSceneParts& parts) {
    nlohmann::ordered_json j;
    j["frame"] = scene.time().frameCount();
    j["time"] = scene.time().time();
    game::GameManager* gm = parts.gameManager.get();
    j["state"] = gm ? std::string(game::ToString(gm->GameState())) : std::string("none");
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    if (game::GUIManager* gui = parts.guiManager.get())
        for (const auto& screen : gui->AllOpenedUIScreens)
            if (game::GUIScreen* s = screen.get()) screens.push_back(game::ToString(s->GUIScreenType));
    j["screens"] = screens;
    game::Grid* grid = parts.grid.get();
    // Without a grid the board counts as blocked, so a script waiting for it to unblock does not
    // go ahead.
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
                // The outer index is the column, the inner one the position within it. A missing
                // tile gives -1 here and true in the flags: a column of a missing tile and a
                // filled tile of value 3 becomes [-1,3] and [true,false].
                values.push_back(t ? t->TileValue() : -1);
                flags.push_back(t ? t->IsTileEmpty() : true);
            }
            board.push_back(values);
            empty.push_back(flags);
        }
    }
    j["board"] = board;
    j["empty"] = empty;
    game::LinkManager* links = parts.linkManager.get();
    j["links"] = links ? links->connectionCount() : 0;
    j["hud"] = parts.guiManager ? HudJson(*parts.guiManager) : nlohmann::ordered_json(nullptr);
    // Called without an indent, dump puts everything on one line; it throws if a string, such as
    // the level text, is not valid UTF-8.
    return j.dump();
}

}  // namespace frontends::headless
