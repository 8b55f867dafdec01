// Describing the board, the buttons and the last tap's outcome for a screen reader.
#include "game/gui/ScreenReaderFeed.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/flow/GameManager.h"
#include "game/rules/Neighbours.h"
#include "game/locale/Localization.h"

namespace game {

namespace {

// Buttons whose caption is a picture read by the name of what they do.
std::string SpokenCaption(const engine::Button& button, std::string caption) {
    if (button.gameObject().name() == "SettingsButton") return Tr("Settings");
    return caption;
}

// A choice's button shows only the choice ("ON"); the row's caption beside it says what it is.
std::string RowCaption(const engine::Button& button) {
    const engine::Transform* parent = button.transform().parent();
    if (!parent) return {};
    for (const engine::Transform* child : parent->children()) {
        const engine::GameObject& object = child->gameObject();
        if (object.name().rfind("Caption_", 0) != 0) continue;
        if (const auto* label = object.GetComponent<engine::TextLabel>())
            if (object.activeInHierarchy() && !label->text.empty()) return label->text;
    }
    return {};
}

std::string ButtonLabel(const engine::Button& button) {
    const auto* caption = button.gameObject().GetComponentInChildren<engine::TextLabel>();
    std::string label = SpokenCaption(button, caption ? caption->text : std::string());
    const std::string row = RowCaption(button);
    if (!row.empty()) label = label.empty() ? row : Tr("{row}: {choice}", {{"row", row}, {"choice", label}});
    return label.empty() ? button.gameObject().name() : label;
}

}  // namespace

std::string ScreenReaderFeed::CellLabel(int value, int equalNeighbours) {
    if (value < 0) return Tr("empty");
    const std::string shown = std::to_string(value);
    if (equalNeighbours <= 0) return Tr("{value}, no equal neighbour", {{"value", shown}});
    return TrPlural("{value}, can merge with {count} neighbour", "{value}, can merge with {count} neighbours", equalNeighbours,
                    {{"value", shown}, {"count", std::to_string(equalNeighbours)}});
}

void ScreenReaderFeed::Start() {
    if (const GameManager* gm = gameManager.get()) {
        seenState_ = gm->GameState();
        seenLevel_ = gm->Progress.Level;
    }
    if (const Grid* g = grid.get()) seenTurns_ = g->turnCount();
}

void ScreenReaderFeed::Update() {
    WatchTurns();
    WatchRoundEnd();
}

void ScreenReaderFeed::Say(std::string line) {
    announcement_ = std::move(line);
    ++said_;
}

// A turn is told once its blocks have landed and the board has filled up again, with the
// board it left, so that the line and the grid never disagree.
void ScreenReaderFeed::WatchTurns() {
    const Grid* g = grid.get();
    if (!g || g->isBusy() || g->turnCount() == seenTurns_) return;
    seenTurns_ = g->turnCount();
    const rules::MergeResult& merge = g->lastMerge();
    std::string line = TrPlural("Merged {count} block into a {value}, score {score}",
                                "Merged {count} blocks into a {value}, score {score}", merge.size,
                                {{"count", std::to_string(merge.size)},
                                 {"value", std::to_string(merge.value)},
                                 {"score", LocalNumber(g->scoreAfterLastMerge())}});
    if (const GameManager* gm = gameManager.get()) {
        if (gm->Progress.Level > seenLevel_)
            line = Tr("{line}. Level {level}", {{"line", line}, {"level", LocalNumber(std::int64_t(gm->Progress.Level) + 1)}});
        seenLevel_ = gm->Progress.Level;
    }
    Say(std::move(line));
}

void ScreenReaderFeed::WatchRoundEnd() {
    const GameManager* gm = gameManager.get();
    if (!gm || gm->GameState() == seenState_) return;
    seenState_ = gm->GameState();
    if (seenState_ == GameState::GameOverWin) Say(Tr("Round won"));
    if (seenState_ == GameState::GameOverLose) Say(Tr("No equal neighbours left"));
    // A new round starts from its own level; a loss's reset is no level-up.
    seenLevel_ = gm->Progress.Level;
}

// Built only when asked: a driver that never asks pays nothing for it frame by frame.
nlohmann::ordered_json ScreenReaderFeed::BoardJson() const {
    const Grid* g = grid.get();
    const GameManager* gm = gameManager.get();
    // A running turn shows the board it started from until its blocks have landed; a refill
    // of any other kind (a new round's) leaves nothing to tap meanwhile.
    const bool turning = g && g->isBusy() && g->turnCount() != seenTurns_;
    if (g && g->isBusy() && !turning) return nullptr;
    const rules::Board* board = turning ? &g->boardBeforeTurn() : g ? g->Value() : nullptr;
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!board || !gm || !camera || !gm->isGameplayStarted || gm->GameState() != GameState::Gameplay) return nullptr;
    const int n = board->size();
    const auto valueAt = [board, n](int index) { return board->value(rules::CellAt(n, index)); };
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int row = n - 1; row >= 0; --row) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (int column = 0; column < n; ++column) {
            const Tile* tile = g->TileAt(column, row);
            // Where a popup lies over the board a finger would press the popup: the board
            // is not the player's then.
            if (!tile) return nullptr;
            if (const engine::UIEventSystem* events = eventSystem.get())
                if (events->RaycastTop(TileScreenPoint(scene(), *camera, *tile))) return nullptr;
            const rules::Cell cell{column, row};
            const int value = board->empty(cell) ? -1 : board->value(cell);
            int equal = 0;
            if (value >= 0)
                rules::ForEachEqualNeighbour(n, rules::CellIndex(n, cell), valueAt, [&equal](int) {
                    ++equal;
                    return true;
                });
            cells.push_back({{"column", column}, {"row", row}, {"value", value}, {"label", CellLabel(value, equal)}});
        }
        rows.push_back(std::move(cells));
    }
    return {{"size", n}, {"rows", std::move(rows)}};
}

nlohmann::ordered_json ScreenReaderFeed::ButtonsJson() const {
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    const engine::UIEventSystem* events = eventSystem.get();
    if (!events) return buttons;
    for (const engine::Button* button : events->ReachableButtons())
        buttons.push_back({{"id", button->gameObject().name()}, {"label", ButtonLabel(*button)}});
    return buttons;
}

nlohmann::ordered_json ScreenReaderFeed::Describe() const {
    nlohmann::ordered_json j;
    j["board"] = BoardJson();
    j["buttons"] = ButtonsJson();
    j["announcement"] = announcement_;
    j["said"] = said_;
    return j;
}

std::optional<std::string> ScreenReaderFeed::TakeChange() {
    std::string text = Describe().dump();
    if (text == handedOut_) return std::nullopt;
    handedOut_ = text;
    return text;
}

engine::Button* ScreenReaderFeed::ButtonById(const std::string& id) const {
    const engine::UIEventSystem* events = eventSystem.get();
    if (!events) return nullptr;
    for (engine::Button* button : events->ReachableButtons())
        if (button->gameObject().name() == id) return button;
    return nullptr;
}

}  // namespace game
