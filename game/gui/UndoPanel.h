// The HUD's undo button: shown only while a move can be taken back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class UndoMove;

class UndoPanel : public engine::Component {
public:
    engine::Ref<engine::Button> undoButton;

protected:
    void Start() override;
    void Update() override;

private:
    UndoMove* Undo();
    engine::Ref<UndoMove> undo_;
};

}  // namespace game
