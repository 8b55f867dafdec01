// The board's part in the game's life cycle: its event subscriptions, the refill tasks with the
// end-of-round test, and the reset, load and save of the board through the player record.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/tween/TweenService.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardTuning.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/connections/LinkManager.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/PlayerProgress.h"

namespace game {

namespace {
// Delay between a lost round and the reset of the stored score and saved board.
constexpr float kLossResetDelay = 0.5f;
}  // namespace

// ---- subscriptions ---------------------------------------------------------------------------

void Grid::OnEnable() {
    Messenger<>::AddListener(Message::OnGameSave, Handler<void>::Bind(this, &Grid::OnGameSave));
    Messenger<Tile*>::AddListener(Message::OnBlocksMerge, Handler<void, Tile*>::Bind(this, &Grid::UpdateGrid));
    Messenger<>::AddListener(Message::OnGridReset, Handler<void>::Bind(this, &Grid::ResetGrid));
}

void Grid::OnDisable() {
    Messenger<>::RemoveListener(Message::OnGameSave, Handler<void>::Bind(this, &Grid::OnGameSave));
    Messenger<Tile*>::RemoveListener(Message::OnBlocksMerge, Handler<void, Tile*>::Bind(this, &Grid::UpdateGrid));
    Messenger<>::RemoveListener(Message::OnGridReset, Handler<void>::Bind(this, &Grid::ResetGrid));
}

// ---- helpers ---------------------------------------------------------------------------------

BoardHost* Grid::Host() const { return FindBoardHost(scene()); }

PlayerProgress* Grid::Progress() const {
    BoardHost* host = Host();
    return host ? &host->Progress() : nullptr;
}

void Grid::StoreScore(PlayerProgress& progress, int score) { progress.SetScore(score); }

void Grid::After(float seconds, const char* name, std::function<void()> action) {
    engine::TweensOf(scene()).DelayedCall(seconds, std::move(action), true).SetTarget(lifeToken()).SetName(name);
}

bool Grid::BlocksAtRest() const {
    for (const auto& column : tiles)
        for (const Tile* tile : column)
            if (const Block* block = tile->GetBlock(); block && block->IsMoving()) return false;
    return true;
}

bool Grid::isBusy() const { return turnTask_.IsRunning() || resetTask_.IsRunning(); }

// ---- refills and the end-of-round test -------------------------------------------------------

engine::Task Grid::Refill() {
    // A turn's refill comes planned with it; the reset's is planned here, from the loaded value.
    if (!plannedRefill_) {
        if (rules::Board* board = MutableValue()) {
            rules::RefillPlan plan;
            board->Refill(CurrentGravity(), Draws(), &plan);
            plannedRefill_ = std::move(plan);
        }
    }
    BoardHost* host = Host();
    if (host && host->useTwoSidedGravity())
        co_await engine::RunTask(UpdateTilesGravityEnumerator(), "two-sided gravity");
    else
        co_await engine::RunTask(UpdateColumnsGravityEnumerator(), "column gravity");
}

engine::Task Grid::UpdateColumnsGravityEnumerator() {
    // The columns fill side by side, each its own planned moves after the other columns'.
    if (plannedRefill_) {
        const std::span<const rules::RefillMove> moves = plannedRefill_->moves;
        std::size_t at = 0;
        for (int c = 0; c < Count(); ++c) {
            const auto steps = static_cast<std::size_t>(plannedRefill_->columnSteps[static_cast<std::size_t>(c)]);
            ShowColumn(c, moves.subspan(at, steps));
            at += steps;
        }
        plannedRefill_.reset();
    }
    co_await engine::RunTask(LinksAtRest(), "links at rest");
}

engine::Task Grid::UpdateTilesGravityEnumerator() {
    // The planned compaction (one move a step), and after it the planned entries.
    std::optional<rules::RefillPlan> planned = std::move(plannedRefill_);
    plannedRefill_.reset();
    const std::span<const rules::RefillMove> moves =
        planned ? std::span<const rules::RefillMove>(planned->moves) : std::span<const rules::RefillMove>();
    const auto compactionMoves = planned ? static_cast<std::size_t>(planned->compactionSteps) : std::size_t{0};
    const float compaction = ShowMoves(moves.first(compactionMoves), nullptr);
    if (compaction > 0.0f) co_await engine::WaitSeconds(compaction);
    ShowEntries(moves.subspan(compactionMoves));
    co_await engine::RunTask(LinksAtRest(), "links at rest");
}

engine::Task Grid::LinksAtRest() {
    // No wait of a fixed length: the moves' own timing decides (a slower frame, a speed change
    // or a tween that lags a frame behind the tasks would leave a timed rebuild's links standing
    // where the blocks were still on their way).
    engine::WaitUntil landed([this] { return BlocksAtRest(); });
    co_await landed;
    UpdateConnections();
    CheckMergableTiles();
}

void Grid::CheckMergableTiles() {
    if (const rules::Board* board = Value(); !board || board->HasMerge()) return;
    roundEnd_ = RoundEnd::Lost;
    lossResetPending_ = true;
    if (BoardHost* host = Host()) host->OnLevelDone(false);
    After(kLossResetDelay, "loss reset", [this] { CarryOutLossReset(); });
}

void Grid::CarryOutLossReset() {
    if (!lossResetPending_) return;
    lossResetPending_ = false;
    PlayerProgress* progress = Progress();
    if (!progress) return;
    progress->currentScore = 0;
    StoreScore(*progress, 0);
    progress->tiles.clear();
}

// ---- reset, load, save -----------------------------------------------------------------------

void Grid::ResetGrid() {
    EnsureMatrix();
    // The round that ends here may still be refilling (a two-sided gold refill outlasts the win
    // wave); its work must not reach the new board.
    turnTask_.Stop();
    resetTask_.Stop();
    // A next round started within half a second of a loss starts from the loss's reset.
    CarryOutLossReset();
    roundEnd_ = RoundEnd::None;

    // Destroyed at once: a tile emptied by the last merge may still reference its departed
    // block, which already waits in the pool; destroyed only at the end of the frame, the pool
    // would hand it to this reset's refill first.
    const int n = Count();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Tile* tile = At(i, j);
            if (Block* b = tile->GetBlock()) {
                scene().DestroyImmediate(b->gameObject());
                tile->DeattachBlock();
            }
        }
    if (LinkManager* lm = linkManager.get()) lm->RemoveAllConnections();

    if (rules::Board* board = MutableValue()) {
        rules::Board fresh(Count(), board->spawn(), tuning::ScoreModifier());
        fresh.setSpawnGold(_spawnGoldBlock);
        *board = std::move(fresh);
    }
    plannedRefill_.reset();
    if (PlayerProgress* progress = Progress()) {
        _score = progress->currentScore;
        if (rules::Board* board = MutableValue()) board->setScore(_score);
        StoreScore(*progress, _score);
        if (!progress->tiles.empty()) {
            if (SavedBoardFits(progress->tiles))
                LoadGrid();
            else
                engine::Log::Info("Grid: the saved board does not fit this board; a fresh board is spawned.");
        }
        recordLoaded_ = true;
    }
    if (BoardHost* host = Host(); host && Value()) host->OnBoardReset(*Value());
    // Taps wait until the reset's refill has filled the board and rebuilt its links.
    _isGridBlocked = true;
    resetTask_ = engine::StartTask(*this, ResetRefill(), "reset refill");
}

engine::Task Grid::ResetRefill() {
    co_await engine::RunTask(Refill(), "refill");
    _isGridBlocked = false;
}

bool Grid::SavedBoardFits(const std::vector<TileData>& saved) const {
    const std::size_t n = static_cast<std::size_t>(Count());
    if (saved.size() != n * n) return false;
    return std::none_of(saved.begin(), saved.end(), [](const TileData& d) {
        return !d.isTileEmpty && !rules::Board::Loadable(d.blockValue);
    });
}

void Grid::LoadGrid() {
    PlayerProgress* progress = Progress();
    rules::Board* board = MutableValue();
    if (!progress || !board || !blockSpawner || !SavedBoardFits(progress->tiles)) return;
    const int n = Count();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const TileData& record = progress->tiles[static_cast<std::size_t>(i * n + j)];
            if (!record.isTileEmpty) board->Place(rules::Cell{i, j}, record.blockValue);
        }
    ShowBoard(*board);
}

void Grid::ShowBoard(const rules::Board& board) {
    BlockSpawner* spawner = blockSpawner.get();
    if (!spawner) return;
    const int n = Count();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const rules::Cell cell{i, j};
            if (board.empty(cell)) continue;
            Tile* tile = At(i, j);
            // Showing a board draws nothing: the round's sequence is for its new blocks alone,
            // so a board loaded half-way meets the blocks the unbroken round would have.
            Block* b = spawner->GetBlockOfValue(tile->TilePosition(), board.value(cell));
            if (!b) continue;
            tile->AttachBlock(*b);
        }
}

std::vector<TileData> Grid::SaveGrid() const {
    const rules::Board* board = Value();
    return board ? SaveGrid(*board) : std::vector<TileData>{};
}

std::vector<TileData> Grid::SaveGrid(const rules::Board& board) const {
    std::vector<TileData> saved;
    const int n = Count();
    if (board.size() != n) return saved;
    saved.reserve(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Tile* tile = At(i, j);
            const rules::Cell cell{i, j};
            saved.emplace_back(tile->TilePosition(), board.empty(cell), board.value(cell), tile->TileIndex());
        }
    return saved;
}

void Grid::OnGameSave() {
    PlayerProgress* progress = Progress();
    if (!progress || !recordLoaded_) return;
    if (roundEnd_ != RoundEnd::None) {
        SaveFinishedRound(*progress);
        return;
    }
    progress->tiles = SaveGrid();
    progress->currentScore = _score;
    StoreScore(*progress, _score);
}

void Grid::SaveFinishedRound(PlayerProgress& progress) {
    if (roundEnd_ == RoundEnd::Lost) CarryOutLossReset();
    progress.tiles.clear();
    progress.currentScore = roundEnd_ == RoundEnd::Won ? _score : 0;
    StoreScore(progress, progress.currentScore);
}

}  // namespace game
