// The merge turn: a tap's group slides generation by generation into the tapped tile along its
// merge tree, the links slide along and vanish, the score grows, and the refill follows. A value
// of 10 wins the round with a gold wave spreading from the winning tile.
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "game/board/Block.h"
#include "game/board/BoardHaptics.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardSounds.h"
#include "game/board/BoardTuning.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/connections/Connection.h"
#include "game/connections/Link.h"
#include "game/connections/LinkManager.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/PlayerProgress.h"
#include "game/settings/SettingsManager.h"

namespace game {

namespace {

// Step of the perfect wave and of the win wave per generation, and the win animation's length.
constexpr float kWaveStep = 0.1f;
// A sliding link ends a quarter of its block's move before the block does, a quarter unit short
// of the cell centre: where the block then is, so the link's end stays inside it. A lead of a
// fixed 0.05 s left a link that short moves outran (fast speed) stopped ahead of its block.
constexpr float kLinkLeadShare = 0.25f;
constexpr float kLinkShortfall = 0.25f;

// When a wave reaches a generation. With reduced motion the whole board changes at once
// instead of sweeping across the screen; the wave's length, and so the turn's, stays.
float WaveDelay(int generation) {
    if (SettingsManager::IsOn(setting::kReducedMotion)) return 0.0f;
    return static_cast<float>(generation) * kWaveStep;
}

}  // namespace

void Grid::UpdateGrid(Tile* tile) {
    if (_isGridBlocked || !tile) return;
    turnTask_ = engine::StartTask(*this, UpdateGridEnumerator(tile), "merge turn");
}

engine::Task Grid::UpdateGridEnumerator(Tile* tile) {
    _isGridBlocked = true;
    if (!IsTileMergable(*tile)) {
        _isGridBlocked = false;
        // Heard, but nothing to merge with: a tap must never go unanswered.
        if (Block* lone = tile->GetBlock()) lone->RejectTap();
        sounds::NoMerge(scene());
        co_return;
    }
    co_await engine::RunTask(MergeBlocks(tile), "merge blocks");
    const bool won = roundEnd_ == RoundEnd::Won;
    co_await engine::RunTask(Refill(), "refill");
    if (!won) _isGridBlocked = false;
}

engine::Task Grid::MergeBlocks(Tile* tile) {
    // The rules decide the group, the new value, the score and the win; the turn shows them.
    rules::Board* board = MutableValue();
    if (!board) co_return;
    const rules::Cell tapped{tile->TileIndex().x, tile->TileIndex().y};
    beforeTurn_ = *board;
    ++turnCount_;
    if (BoardHost* host = Host()) host->OnMergeTap(tapped);
    rules::TurnPlan plan = board->PlanTurn(tapped, CurrentGravity(), Draws());
    plannedRefill_ = std::move(plan.refill);
    goldWave_ = std::move(plan.goldWave);
    const auto tree = std::make_shared<rules::MergeTree>(std::move(plan.group));
    const rules::MergeResult merge = plan.merge;
    lastMerge_ = merge;
    scoreAfterLastMerge_ = board->score();
    const int maxGeneration = tree->GetMaxGeneration();
    const int size = tree->Size();
    const float t = MovementTime();
    const bool perfect = size > tuning::SizeForPerfect();

    if (perfect) {
        sounds::PerfectWave(scene());
        // Each block bursts as it sets off, from the group's far ends in to the tapped one, so
        // that the wave plays while the blocks move (with reduced motion, all at once).
        for (int i = 0; i < size; ++i) {
            Tile* member = TileOf((*tree)[i].cell);
            const float setOff = SettingsManager::IsOn(setting::kReducedMotion)
                                     ? 0.0f
                                     : t * static_cast<float>(maxGeneration - (*tree)[i].generation);
            After(setOff, "perfect particle", [member] {
                if (Block* b = member->GetBlock()) b->ActivatePerfectParticle();
            });
        }
        // No wait for the wave: a big merge answered only after it felt unheard.
    }

    const std::int32_t predictedScore = board->score();
    const std::int32_t gained = predictedScore - beforeTurn_.score();
    Messenger<int>::Broadcast(Message::OnPredictProgress, predictedScore);

    for (int i = size - 1; i >= 1; --i) {
        const rules::MergeNode n = (*tree)[i];
        Tile* member = TileOf(n.cell);
        Tile* parent = TileOf((*tree)[n.parentIndex].cell);
        Block* moving = member->GetBlock();
        const Connection connection(moving, parent->GetBlock());
        const float delay = t * static_cast<float>(maxGeneration - n.generation);
        member->MergeBlock(*parent, delay);
        sounds::MergeArrival(scene(), merge.value, delay + t);

        LinkManager* lm = linkManager.get();
        Link* link = lm && moving ? lm->GetLink(connection) : nullptr;
        if (!link) continue;
        const engine::Vec3 target = parent->TilePosition();
        const engine::Vec3 dir = glm::normalize(target - moving->transform().position());
        engine::Ref<LinkManager> links = linkManager;
        engine::Ref<Block> slider(*moving);
        After(delay, "link handover", [links, slider, connection] {
            if (LinkManager* m = links.get())
                if (Block* b = slider.get()) m->RemoveConnectionExceptOne(b, connection);
        });
        link->MoveAndScaleWithDelay(target - dir * kLinkShortfall, t * (1.0f - kLinkLeadShare), delay, [links, connection, perfect] {
            if (perfect) haptics::Medium();
            // Shrunk inside the arriving block, which may move on at once into its own parent.
            if (LinkManager* m = links.get()) m->Withdraw(connection);
        });
    }

    co_await engine::WaitSeconds(static_cast<double>(t) * static_cast<double>(maxGeneration + 1));
    _score = predictedScore;
    if (PlayerProgress* progress = Progress()) StoreScore(*progress, _score);
    tile->UpdateBlock(merge.value, size);
    Messenger<Tile*, int, int>::Broadcast(Message::OnMergeLanded, tile, gained, size);
    if (merge.won) CheckWinCondition(*tile);
}

// Called for a merge the rules found winning: the round ends in the gold wave.
void Grid::CheckWinCondition(Tile& tile) {
    _spawnGoldBlock = true;
    _isGridBlocked = true;
    roundEnd_ = RoundEnd::Won;
    FinishGame(tile);
}

// The wave spreads from the winning tile as the turn's plan ordered it.
void Grid::FinishGame(Tile& /*tile*/) {
    // The winning merge turned every block gold; the blocks on the board take it on.
    for (const auto& column : tiles)
        for (Tile* t : column)
            if (Block* b = t->GetBlock()) b->value = rules::Board::kWinValue;

    const rules::MergeTree& tree = goldWave_;
    sounds::GoldWave(scene());
    for (int i = 0; i < tree.Size(); ++i) {
        Tile* member = TileOf(tree[i].cell);
        After(WaveDelay(tree[i].generation), "gold wave", [member] {
            if (Block* b = member->GetBlock()) b->WinAnimation(kWaveStep);
        });
    }
    // The screen follows the wave's last generation, not one step per block: a board sitting
    // still in gold for seconds reads as a hang.
    const float waveEnd = static_cast<float>(tree.GetMaxGeneration() + 1) * kWaveStep;
    After(waveEnd + tuning::WinScreenShowDelay(), "win screen", [this] {
        _spawnGoldBlock = false;
        if (BoardHost* host = Host()) host->OnLevelDone(true);
        if (PlayerProgress* progress = Progress()) {
            progress->currentScore = _score;
            progress->tiles.clear();
        }
    });
}

}  // namespace game
