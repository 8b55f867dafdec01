// The guided round's line, pointer and skip button, following the game manager's guided board.
#include "game/gui/GuidePanel.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
// The pointer stands this far above the point where a finger would tap, in layout units, so
// that it never hides the block.
constexpr float kPointerLift = 40.0f;
}  // namespace

void GuidePanel::Start() {
    if (skipButton) skipButton->onClick.AddListener(GameManager::instance(), &GameManager::FinishGuidedRound);
    Update();
}

void GuidePanel::Update() {
    const GuidedBoard* board = GameManager::instance().guidedBoard();
    const bool lossNote = GameManager::instance().lossNoteShown();
    if (engine::GameObject* shown = content.get(); shown && shown->activeSelf() != (board || lossNote))
        shown->SetActive(board || lossNote);
    if (engine::Button* skip = skipButton.get(); skip && skip->gameObject().activeSelf() != (board != nullptr))
        skip->gameObject().SetActive(board != nullptr);
    if (!board) {
        if (engine::TextLabel* text = line.get(); text && lossNote) text->text = kLossNote;
        PlacePointer(false);
        return;
    }
    if (engine::TextLabel* text = line.get()) text->text = board->line;
    // The last board teaches no tap: its button starts the player's own round.
    if (engine::TextLabel* caption = skipCaption.get()) caption->text = board->target ? "SKIP" : "PLAY";
    PlacePointer(board->target && GameManager::instance().TapAllowed(*board->target));
}

void GuidePanel::PlacePointer(bool shown) {
    engine::RectTransform* rect = pointer.get();
    if (!rect) return;
    engine::GameObject& object = rect->gameObject();
    const GuidedBoard* board = GameManager::instance().guidedBoard();
    const Grid* grid = scene().FindObjectOfType<Grid>();
    const engine::Camera* camera = engine::Camera::main(scene());
    const Tile* tile = shown && board && board->target && grid ? grid->TileAt(board->target->column, board->target->row) : nullptr;
    if (!tile || !camera) {
        if (object.activeSelf()) object.SetActive(false);
        return;
    }
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Vec2 point = TileScreenPoint(scene(), *camera, *tile);
    rect->anchoredPosition = point / scale + engine::Vec2{0.0f, kPointerLift};
    if (!object.activeSelf()) object.SetActive(true);
}

}  // namespace game
