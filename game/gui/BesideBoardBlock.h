// Where a panel's widgets stand on a screen held sideways: in a block beside the board, at the
// right of the safe area. Upright, they go back to the places the template gave them, which the
// panel keeps as it found them.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A rectangle's place as the template authored it.
struct AuthoredPlace {
    engine::Vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};

    static AuthoredPlace Of(const engine::RectTransform* rt);
    void RestoreTo(engine::RectTransform& rt) const;
};

struct BesideBoardBlock {
    // In layout units: the block's size, how far its right edge stays in from the safe area's,
    // and how far its middle lies below the safe area's (the middle of the room below a band
    // across the top).
    engine::Vec2 size{0.0f};
    float inset = 0.0f;
    float drop = 0.0f;

    // Puts rt at corner (its lower-left, inside the block) with the given size. The widgets hang
    // in a layout column narrower than the safe area and centred in it, so rt is placed from the
    // column's right-middle, out by the half of the safe area's width the column leaves at each
    // side; rt's own parent must share the column's right-middle.
    void Place(engine::RectTransform& rt, const engine::RectTransform* column, engine::Vec2 corner,
               engine::Vec2 size) const;
};

}  // namespace game
