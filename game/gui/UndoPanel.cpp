// Showing the undo button when the undo can act, and pressing it.
#include "game/gui/UndoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIEvent.h"
#include "game/assist/UndoMove.h"

namespace game {

// Searches the scene until an UndoMove turns up, then keeps a Ref to it; a failed search is not
// remembered, so the next call tries again.
UndoMove* UndoPanel::Undo() {
    if (!undo_)
        if (UndoMove* found = scene().FindObjectOfType<UndoMove>()) undo_ = engine::Ref<UndoMove>(*found);
    return undo_.get();
}

void UndoPanel::Start() {
    if (!undoButton) return;
    // The listener goes through a Ref, so a press does nothing once that yields null.
    const engine::Ref<UndoPanel> self(*this);
    undoButton->onClick.AddListener(engine::UIAction::Keyed("UndoPanel.Undo", [self] {
        if (UndoPanel* panel = self.get())
            if (UndoMove* undo = panel->Undo()) undo->Undo();
    }));
    // Settles the button's visibility now rather than at the first later Update.
    Update();
}

void UndoPanel::Update() {
    engine::Button* button = undoButton.get();
    if (!button) return;
    const UndoMove* undo = Undo();
    const bool shown = undo && undo->CanUndo();
    if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

}  // namespace game
