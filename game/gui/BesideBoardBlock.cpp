// Placing a panel's widgets beside the board, and back at their authored places.
#include "game/gui/BesideBoardBlock.h"

namespace game {

// Copies a rectangle's layout so that it can be put back later, and places rectangles in a block
// beside the board; a null rectangle gives an all-zero place.
AuthoredPlace AuthoredPlace::Of(const engine::RectTransform* rt) {
    if (!rt) return {};
    return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
}

void AuthoredPlace::RestoreTo(engine::RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = anchoredPosition;
    rt.sizeDelta = sizeDelta;
}

void BesideBoardBlock::Place(engine::RectTransform& rt, const engine::RectTransform* column, engine::Vec2 corner,
                             engine::Vec2 rectSize) const {
    // With a safe area 1000 wide and a column of 600, spare is 200. An inset of 20, a block 300
    // wide and a corner x of 10 then put the left edge at -110 from the column's right edge.
    const float spare = column ? 0.5f * (column->parentRect().width - column->size().x) : 0.0f;
    rt.anchorMin = rt.anchorMax = {1.0f, 0.5f};
    rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = {spare - inset - size.x + corner.x, -drop - 0.5f * size.y + corner.y};
    rt.sizeDelta = rectSize;
}

}  // namespace game
