// Moving the board's cursor, tapping under it and showing it.
#include "game/board/KeyboardCursor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIEventSystem.h"
#include "game/board/BoardHaptics.h"
#include "game/board/BoardHost.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"

namespace game {

namespace {

bool Playing(engine::Scene& scene) {
    const BoardHost* host = FindBoardHost(scene);
    return host && host->isGameplayStarted();
}

}  // namespace

// The middle of the board, where a first arrow is never more than half a board from its tile.
void KeyboardCursor::Start() {
    if (const Grid* g = grid.get()) column_ = row_ = g->gridSize / 2;
    Show(scene().FindObjectOfType<engine::UIEventSystem>());
}

void KeyboardCursor::Update() {
    auto* events = scene().FindObjectOfType<engine::UIEventSystem>();
    if (Playing(scene())) {
        ReadArrows(events);
        TapIfAsked(events);
    }
    Show(events);
}

// Rows count away from the player and columns to the right, as the board is seen.
void KeyboardCursor::ReadArrows(engine::UIEventSystem* events) {
    const Grid* g = grid.get();
    if (!g) return;
    engine::Input& input = scene().input();
    const int dc = (input.TakeKeyDown(engine::Key::Right) ? 1 : 0) - (input.TakeKeyDown(engine::Key::Left) ? 1 : 0);
    const int dr = (input.TakeKeyDown(engine::Key::Up) ? 1 : 0) - (input.TakeKeyDown(engine::Key::Down) ? 1 : 0);
    if (dc == 0 && dr == 0) return;
    // The arrows take the keyboard back from the buttons to the board.
    if (events) events->ClearFocus();
    column_ = std::clamp(column_ + dc, 0, g->gridSize - 1);
    row_ = std::clamp(row_ + dr, 0, g->gridSize - 1);
}

void KeyboardCursor::TapIfAsked(engine::UIEventSystem* events) {
    // A focused button takes Enter and Space itself.
    if (events && events->focused()) return;
    engine::Input& input = scene().input();
    const bool enter = input.GetKeyDown(engine::Key::Enter), space = input.GetKeyDown(engine::Key::Space);
    if (!enter && !space) return;
    Tile* tile = CursorTile();
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!tile || !camera) return;
    // Where a popup covers the tile a finger would press the popup, not the board.
    if (events && events->RaycastTop(TileScreenPoint(scene(), *camera, *tile))) return;
    input.TakeKeyDown(engine::Key::Enter);
    input.TakeKeyDown(engine::Key::Space);
    haptics::Light();
    Messenger<Tile*>::Broadcast(Message::OnBlocksMerge, tile);
}

bool KeyboardCursor::shown() const {
    const engine::MeshRenderer* m = marker.get();
    return m && m->enabled();
}

void KeyboardCursor::Show(engine::UIEventSystem* events) {
    engine::MeshRenderer* m = marker.get();
    if (!m) return;
    Tile* tile = CursorTile();
    bool show = tile && Playing(scene()) && scene().input().keyboardInUse() && !(events && events->focused());
    // Under a popup the board is not the keyboard's.
    if (show && events)
        if (const engine::Camera* camera = engine::Camera::main(scene()))
            show = !events->RaycastTop(TileScreenPoint(scene(), *camera, *tile));
    if (m->enabled() != show) m->SetEnabled(show);
    // A hair above the tile: the whole tile shows gold round its block, and the rim beyond it.
    if (show) m->transform().SetPosition(tile->transform().position() + engine::Vec3{0.0f, 0.01f, 0.0f});
}

Tile* KeyboardCursor::CursorTile() const {
    const Grid* g = grid.get();
    return g ? g->TileAt(column_, row_) : nullptr;
}

}  // namespace game
