// The guided round's line, pointer and skip button, following the game manager's guided board.
#include "game/gui/GuidePanel.h"

#include <sstream>
#include <unordered_set>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/flow/GameManager.h"
#include "game/gui/StartPanel.h"
#include "game/locale/Localization.h"

namespace game {

namespace {
// The pointer stands this far above the point where a finger would tap, in layout units, so
// that it never hides the block.
constexpr float kPointerLift = 40.0f;
}  // namespace

// The authored places of the card and the button are read before the first Update(), because
// Arrange() may move both and RestoreTo() later needs the untouched values. Calling Update() here
// settles what the panel shows at once instead of waiting for the next frame.
void GuidePanel::Start() {
    if (skipButton) skipButton->onClick.AddListener(GameManager::instance(), &GameManager::FinishGuidedRound);
    _card = AuthoredPlace::Of(card.get());
    _skip = AuthoredPlace::Of(skipButton ? skipButton->gameObject().GetComponent<engine::RectTransform>() : nullptr);
    Update();
}

// Greedy wrap: words join the current line until the next one would pass width. Reading through a
// stream also folds runs of spaces and line breaks into single spaces. With width 22, "No equal
// neighbours left" breaks after 19 characters, since " left" would make 24. Empty text gives an
// empty string.
std::string GuidePanel::Wrapped(const std::string& text, std::size_t width) {
    std::istringstream words(text);
    std::string word, line, out;
    while (words >> word) {
        // The empty-line test lets a word longer than width start a line instead of pushing out a
        // blank one first.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The loop flushes a line only when another word overflows it, so the last line is still
    // pending here.
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// Runs every frame from Update(), so the label is touched only when its text differs. It wraps by
// _beside, which is why Arrange() has to come first.
void GuidePanel::ShowLine(const std::string& text) {
    engine::TextLabel* label = line.get();
    if (!label) return;
    const std::string shown = _beside ? Wrapped(text, besideLineLength) : text;
    if (label->text != shown) label->SetText(shown);
}

void GuidePanel::Arrange() {
    const bool beside = StartPanel::ButtonsBeside(scene().display());
    // Upright, the authored places are restored once and then left alone. Beside the board the
    // places are worked out again on each call.
    if (_arranged && beside == _beside && !beside) return;
    _arranged = true;
    _beside = beside;
    const float buttonHeight = _skip.sizeDelta.y;
    const engine::Vec2 block = besideBlock.size;
    // Corners are measured from the block's lower-left, so this height puts the card against the
    // top. The button sits at height 0 with half the spare width on its left: a 200 wide button in
    // a 300 wide block starts at 50.
    Place(card.get(), _card, {0.0f, block.y - besideCardHeight}, {block.x, besideCardHeight});
    Place(skipButton ? skipButton->gameObject().GetComponent<engine::RectTransform>() : nullptr, _skip,
          {0.5f * (block.x - _skip.sizeDelta.x), 0.0f}, {_skip.sizeDelta.x, buttonHeight});
}

// The card and the button each hang in a full-column frame, whose right-middle is the column's.
void GuidePanel::Place(engine::RectTransform* rt, const AuthoredPlace& authored, engine::Vec2 corner,
                       engine::Vec2 size) const {
    if (!rt) return;
    if (!_beside) {
        authored.RestoreTo(*rt);
        return;
    }
    const engine::RectTransform* frame = rt->parentRectTransform();
    besideBlock.Place(*rt, frame ? frame->parentRectTransform() : nullptr, corner, size);
}

void GuidePanel::DimAround(const GuidedBoard* board, bool pointing) {
    Grid* grid = scene().FindObjectOfType<Grid>();
    // While pointing, the dim is applied again each frame, so it follows changes on the board.
    // Once pointing ends, one more pass lifts it, and then _dimming keeps later calls from walking
    // the tiles.
    if (!grid || (!pointing && !_dimming)) return;
    _dimming = pointing;
    // Cells of the merge group, keyed as column * gridSize + row: with a grid size of 5, column 2
    // and row 3 give 13. The tile loop below must build its key the same way, with x as the column
    // and y as the row.
    std::unordered_set<int> lit;
    const rules::Board* value = grid->Value();
    if (pointing && board && board->target && value)
        for (const rules::MergeNode& node : value->MergeGroup(*board->target))
            lit.insert(node.cell.column * grid->gridSize + node.cell.row);
    for (const auto& column : grid->Tiles())
        for (Tile* tile : column)
            if (Block* block = tile ? tile->GetBlock() : nullptr) {
                const bool shown = !pointing || lit.contains(tile->TileIndex().x * grid->gridSize + tile->TileIndex().y);
                block->Dim(shown ? 0.0f : kDim);
            }
}

// Polls the game manager each frame instead of listening for events. A guided board takes
// precedence over the loss note, and objects are switched only when their active state has to
// change.
void GuidePanel::Update() {
    Arrange();
    const GuidedBoard* board = GameManager::instance().guidedBoard();
    const bool lossNote = GameManager::instance().lossNoteShown();
    if (engine::GameObject* shown = content.get(); shown && shown->activeSelf() != (board || lossNote))
        shown->SetActive(board || lossNote);
    if (engine::Button* skip = skipButton.get(); skip && skip->gameObject().activeSelf() != (board != nullptr))
        skip->gameObject().SetActive(board != nullptr);
    // Without a board the pointer and the dim are both cleared, even while the loss note is up, so
    // nothing is left over from the lesson.
    if (!board) {
        if (lossNote) ShowLine(Tr(kLossNote));
        PlacePointer(false);
        DimAround(nullptr, false);
        return;
    }
    ShowLine(Tr(board->line));
    // The last board teaches no tap: its button starts the player's own round.
    if (engine::TextLabel* caption = skipCaption.get()) caption->text = Tr(board->target ? "SKIP" : "PLAY");
    // The target alone is not enough: while the game manager refuses the tap, the pointer hides
    // and the dim lifts.
    const bool pointing = board->target && GameManager::instance().TapAllowed(*board->target);
    PlacePointer(pointing);
    DimAround(board, pointing);
}

void GuidePanel::PlacePointer(bool shown) {
    engine::RectTransform* rect = pointer.get();
    if (!rect) return;
    engine::GameObject& object = rect->gameObject();
    const GuidedBoard* board = GameManager::instance().guidedBoard();
    const Grid* grid = scene().FindObjectOfType<Grid>();
    const engine::Camera* camera = engine::Camera::main(scene());
    // Stays null when the pointer is not wanted or when the board, its target or the grid is
    // missing, so one test below covers all those cases.
    const Tile* tile = shown && board && board->target && grid ? grid->TileAt(board->target->column, board->target->row) : nullptr;
    if (!tile || !camera) {
        if (object.activeSelf()) object.SetActive(false);
        return;
    }
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Vec2 point = TileScreenPoint(scene(), *camera, *tile);
    // The tile's point is in pixels and the anchored position in layout units, hence the division.
    // At a scale of 2, pixel (540, 960) becomes (270, 480), and the lift raises it to (270, 520).
    rect->anchoredPosition = point / scale + engine::Vec2{0.0f, kPointerLift};
    if (!object.activeSelf()) object.SetActive(true);
}

}  // namespace game
