// The animated board: owns the tile matrix and shows on it what the rules value decides (the
// neighbour queries, the merge turn's group, score and win, the refills' moves and new values,
// the end-of-round test all come from game/rules); it plays them with the blocks' timetables,
// events and effects, and resets, loads and saves the board through the player record.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/board/GridConstructor.h"
#include "game/flow/TileData.h"
#include "game/rules/Board.h"
#include "game/rules/MergeTree.h"
#include "game/rules/RefillPlan.h"
#include "game/rules/SpawnDraw.h"

namespace game {

class Block;
class BlockSpawner;
class BoardHost;
class LinkManager;
class PlayerProgress;
class Tile;

class Grid : public engine::Component {
public:
    // The event handlers: a tap's merge request, the start of a round, the game's save.
    void UpdateGrid(Tile* tile);
    void ResetGrid();
    void OnGameSave();

    // The merge turn and the merge proper (frame-stepped tasks), the win test and the win.
    engine::Task UpdateGridEnumerator(Tile* tile);
    engine::Task MergeBlocks(Tile* tile);
    void CheckWinCondition(Tile& tile);
    void FinishGame(Tile& tile);

    // The board's saved form in the player record.
    void LoadGrid();
    std::vector<TileData> SaveGrid() const;
    // A board value in the record's form, on this board's tiles.
    std::vector<TileData> SaveGrid(const rules::Board& board) const;
    // The merge turns planned so far, and the board value before the last one: what an undo
    // brings back.
    int turnCount() const { return turnCount_; }
    const rules::Board& boardBeforeTurn() const { return beforeTurn_; }
    // What the last planned merge did (its group's size, the new value, the score after it),
    // for whatever tells the player in words.
    const rules::MergeResult& lastMerge() const { return lastMerge_; }
    std::int32_t scoreAfterLastMerge() const { return scoreAfterLastMerge_; }

    // Neighbour queries, scanning left, right, down, up.
    bool IsTileMergable(const Tile& tile) const;
    std::vector<Tile*> CheckNeigbors(const Tile& tile) const;

    // Gravity and refill: the two refills (frame-stepped tasks) and their steps.
    engine::Task UpdateColumnsGravityEnumerator();
    engine::Task UpdateTilesGravityEnumerator();
    float UpdateColumnGravity(int columnIndex);
    std::pair<int, int> GetDistance(int columnIndex, int tileIndex, bool isColumnCheck) const;
    // The two steps of the two-sided refill; each schedules its moves and returns the delay of
    // its last one.
    float CompactTiles();
    float EnterNewBlocks();
    void UpdateConnections();
    void CheckMergableTiles();

    // Carries out now what a round's end still has pending (a loss's reset of the stored score
    // and saved board), so that the record can change hands.
    void FinishRoundEnd() { CarryOutLossReset(); }

    // Reading the board's state: the one value it shows (the host's).
    const rules::Board* Value() const;
    int score() const { return _score; }
    bool isGridBlocked() const { return _isGridBlocked; }
    bool spawnGoldBlock() const { return _spawnGoldBlock; }
    // A merge turn or a refill of this board is still running.
    bool isBusy() const;
    const TileMatrix& Tiles() const { return tiles; }
    // The tile at (column, row), or nullptr outside the matrix.
    Tile* TileAt(int column, int row) const;

    engine::Ref<GridConstructor> gridConstructor;
    engine::Ref<BlockSpawner> blockSpawner;
    engine::Ref<LinkManager> linkManager;
    int gridSize = 5;
    float tileSize = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class RoundEnd { None, Won, Lost };

    // The reset's refill, after which taps count again.
    engine::Task ResetRefill();
    engine::Task Refill();
    // Whether the saved board fits this board: one record per tile, and a value of 1 or more
    // wherever a block is recorded.
    bool SavedBoardFits(const std::vector<TileData>& saved) const;
    // The loss's reset of the stored score and saved board, if it has not happened yet.
    void CarryOutLossReset();
    // What a save writes while a round is over: what the round's end stored.
    void SaveFinishedRound(PlayerProgress& progress);
    void StoreScore(PlayerProgress& progress, int score);
    // A call after seconds of real time, dropped if the board is gone by then.
    void After(float seconds, const char* name, std::function<void()> action);
    BoardHost* Host() const;
    PlayerProgress* Progress() const;
    int Count() const { return static_cast<int>(tiles.size()); }

    // Blocks on the tiles for every cell of the value that holds one.
    void ShowBoard(const rules::Board& board);
    static rules::Cell CellOf(const Tile& tile);
    // Builds the matrix once; later calls do nothing.
    void EnsureMatrix();
    // A new block of the value the rules gave it (gold ones after a win).
    Block* SpawnNewBlock(engine::Vec3 position, int value);
    // The host's board value, its spawn range made the round's, to plan and load with.
    rules::Board* MutableValue();
    rules::Gravity CurrentGravity() const;
    Tile* TileOf(rules::Cell cell) const { return At(cell.column, cell.row); }
    // Where the rules' new values come from.
    rules::SpawnDraw Draws() const;
    // Schedules what a refill plan decided: falls and entries with their delays.
    using EntryPoint = std::function<engine::Vec3(const rules::RefillMove&)>;
    float ShowMoves(std::span<const rules::RefillMove> moves, const EntryPoint& entryOf);
    float ShowColumn(int columnIndex, std::span<const rules::RefillMove> moves);
    float ShowEntries(std::span<const rules::RefillMove> moves);
    void ShowFall(const rules::RefillMove& move, float delay);
    void ShowEntry(const rules::RefillMove& move, engine::Vec3 entry, float delay);
    // A block's move to a lower tile: its links vanish when it starts to fall.
    void Fall(Block& block, engine::Vec3 target, float delay);
    // The duration of one block move and the step between moves.
    static float MovementTime();
    // Every block on the board has ended its moves.
    bool BlocksAtRest() const;
    // Both refills end here: once every block is at rest, the link rebuild and the end test.
    engine::Task LinksAtRest();
    Tile* At(int column, int row) const { return tiles[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]; }

    int _score = 0;
    bool _spawnGoldBlock = false;
    bool _isGridBlocked = false;
    TileMatrix tiles;
    bool matrixBuilt_ = false;
    // Set once the first reset has taken the saved board and score from the record; a save
    // before then (a pause during start-up) must leave the record as it was read.
    bool recordLoaded_ = false;
    RoundEnd roundEnd_ = RoundEnd::None;
    bool lossResetPending_ = false;
    // The refill the running turn's plan holds, played by the refill that follows the merge.
    std::optional<rules::RefillPlan> plannedRefill_;
    // A winning turn's gold wave, from the winning tile over the whole board.
    rules::MergeTree goldWave_;
    int turnCount_ = 0;
    rules::Board beforeTurn_;
    rules::MergeResult lastMerge_;
    std::int32_t scoreAfterLastMerge_ = 0;
    engine::TaskHandle turnTask_;
    engine::TaskHandle resetTask_;
};

}  // namespace game
