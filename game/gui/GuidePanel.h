// The guided round's panel on the HUD: the board's one line, a pointer over the block to tap,
// and a button that skips the lesson (on its last board, one that starts playing). Its card also
// carries the note a lost board shows before the loss screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

class GuidePanel : public engine::Component {
public:
    static constexpr const char* kLossNote = "No equal neighbours left";
    // Everything the panel shows, hidden outside the guided round.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::TextLabel> line;
    // Hung from the lower-left corner of the whole display, above the block it points at.
    engine::Ref<engine::RectTransform> pointer;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::TextLabel> skipCaption;

protected:
    void Start() override;
    void Update() override;

private:
    void PlacePointer(bool shown);
};

}  // namespace game
