// The guided round's panel on the HUD: the board's one line, a pointer over the block to tap,
// and a button that skips the lesson (on its last board, one that starts playing). Its card also
// carries the note a lost board shows before the loss screen. While it points, every block but
// the group to tap is dimmed.
//
// Upright, the card and the button keep the template's places in the band below the board; on
// a screen held sideways that band lies over the board's front row, so they move into a block
// beside the board, at the right of the safe area, with the line broken to fit.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/gui/BesideBoardBlock.h"

namespace game {

struct GuidedBoard;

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
    engine::Ref<engine::RectTransform> card;

    // How dark the blocks outside the pointed group turn (0 their own colour, 1 the shade).
    static constexpr float kDim = 0.55f;

    // The block beside the board: the card fills its top, the button stands centred at its foot.
    BesideBoardBlock besideBlock;
    float besideCardHeight = 0.0f;
    // Characters a line of the card holds beside the board before it breaks.
    std::size_t besideLineLength = 22;
    bool beside() const { return _beside; }

    // The text broken at spaces into lines of at most width characters (a longer word keeps a
    // line of its own).
    static std::string Wrapped(const std::string& text, std::size_t width);

protected:
    void Start() override;
    void Update() override;

private:
    void PlacePointer(bool shown);
    // Dims every block outside the group at the pointed tile; none lifts the dim.
    void DimAround(const GuidedBoard* board, bool pointing);
    void Arrange();
    void Place(engine::RectTransform* rt, const AuthoredPlace& authored, engine::Vec2 corner, engine::Vec2 size) const;
    void ShowLine(const std::string& text);

    bool _dimming = false;
    bool _arranged = false;
    bool _beside = false;
    AuthoredPlace _card{}, _skip{};
};

}  // namespace game
