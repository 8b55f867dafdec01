// The keyboard's way onto the board: arrow keys move a cursor over the tiles and Enter or Space
// taps the cursor's tile as a finger would. The cursor shows only once a key was used and while
// no button has the keyboard's focus.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class UIEventSystem;
}  // namespace engine

namespace game {

class Grid;
class Tile;

class KeyboardCursor : public engine::Component {
public:
    engine::Ref<Grid> grid;
    // A gold tile over the cursor's tile, wider than it, so that it frames the tile and its block.
    engine::Ref<engine::MeshRenderer> marker;

    int column() const { return column_; }
    int row() const { return row_; }
    // Whether the cursor is drawn now.
    bool shown() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ReadArrows(engine::UIEventSystem* events);
    void TapIfAsked(engine::UIEventSystem* events);
    void Show(engine::UIEventSystem* events);
    Tile* CursorTile() const;

    int column_ = 0;
    int row_ = 0;
};

}  // namespace game
