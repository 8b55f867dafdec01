// Counting the time without a tap, choosing the hint's tile, and cueing its block.
#include "game/assist/HintController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/BoardHost.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/flow/GameManager.h"
#include "game/jelly/JellyController.h"

namespace game {

namespace {

// A quick lean and a glow that come up together and then hold, until the next tap: seen at a
// glance, and drawn in a handful of frames, since a cue that moved on would redraw the whole
// screen every frame of an idle board (on a software renderer, a few percent of a core).
constexpr float kCueLean = 1.5f;
constexpr float kCueTime = 0.15f;
constexpr float kGlow = 0.35f;
// Side to side as the player looks at the board, about the axis that points away from them:
// a lean towards the camera would read as little more than a change of shading.
const engine::Vec3 kCueAxis{0.0f, 0.0f, 1.0f};

}  // namespace

bool HintController::enabled() const { return SettingsManager::IsOn(setting::kHint); }

void HintController::OnDisable() { Stop(); }

bool HintController::MayShow() const {
    const GameManager* gm = gameManager.get();
    const Grid* g = grid.get();
    return enabled() && gm && g && gm->GameState() == GameState::Gameplay && gm->isGameplayStarted &&
           !g->isBusy() && !g->isGridBlocked();
}

void HintController::Update() {
    // Any tap, on the board or on a button, puts the hint away and starts the wait again.
    if (scene().input().GetPointerDown() || !MayShow()) {
        Stop();
        idle_ = 0.0f;
        return;
    }
    idle_ += scene().time().unscaledDeltaTime();
    if (!chosen_ && idle_ >= delay) Show();
    if (shown_) Cue();
}

void HintController::Show() {
    Grid* g = grid.get();
    if (!g || !chooser_) return;
    // Chosen once per wait, on the board value: it does not change until the next tap.
    BoardHost* host = FindBoardHost(scene());
    const rules::Board* board = host ? &host->Board() : nullptr;
    if (!board) return;
    rules::Board asked = *board;
    if (const BlockSpawner* spawner = g->blockSpawner.get()) asked.setSpawn(spawner->spawnRange());
    const rules::Gravity gravity = host->useTwoSidedGravity() ? rules::Gravity::TwoSided : rules::Gravity::Column;
    const std::optional<engine::IVec2> tile = chooser_->Choose(asked, gravity);
    chosen_ = true;
    // With no merging tap left the round is about to end; there is nothing to show.
    if (!tile) return;
    const Tile* t = g->TileAt(tile->x, tile->y);
    Block* block = t ? t->GetBlock() : nullptr;
    if (!block) return;
    shown_ = tile;
    marked_ = engine::Ref<Block>(*block);
    cueTime_ = 0.0f;
}

void HintController::Cue() {
    if (cueTime_ >= kCueTime) return;
    cueTime_ = std::min(cueTime_ + scene().time().unscaledDeltaTime(), kCueTime);
    Block* block = ShownBlock();
    if (!block) return;
    const float share = cueTime_ / kCueTime;
    block->Glow(kGlow * share);
    // Reduced motion keeps every block upright; the glow alone shows the hint.
    if (SettingsManager::IsOn(setting::kReducedMotion)) return;
    if (JellyController* jelly = block->jellyController.get())
        jelly->Lean(kCueAxis, kCueLean * share);
}

Block* HintController::ShownBlock() const { return marked_.get(); }

void HintController::Stop() {
    if (Block* block = ShownBlock()) {
        if (JellyController* jelly = block->jellyController.get()) jelly->Lean(kCueAxis, 0.0f);
        block->Glow(0.0f);
    }
    marked_.reset();
    shown_.reset();
    chosen_ = false;
}

}  // namespace game
