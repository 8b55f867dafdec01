// The game manager's replays: recording the running round, and watching one from its code in
// place of the main game.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/task/Waits.h"
#include "game/board/BoardTuning.h"
#include "game/board/Grid.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/GameManager.h"
#include "game/flow/ReplayLink.h"
#include "game/flow/ReplayRun.h"
#include "game/flow/ScreenRequests.h"
#include "game/locale/Localization.h"

namespace game {

// A reset means one of three things here: an undo adds a tap, the start of a fresh round records
// its score and first board, and any other reset leaves the recording alone.
void GameManager::OnBoardReset(const rules::Board& laidOut) {
    if (_undoing) {
        _recording.taps.push_back(_recording.undoTap());
        return;
    }
    // A resumed recording already has its start; writing the present board over it would make the
    // earlier taps play from the wrong position.
    if (!_roundStarting || _recordingResumed) return;
    _recording.startScore = laidOut.score();
    _recording.startBoard.clear();
    const auto values = laidOut.values();
    const auto empty = laidOut.emptyFlags();
    const bool anyBlock = std::any_of(empty.begin(), empty.end(), [](std::uint8_t e) { return e == 0; });
    // With no block laid out, startBoard stays empty, and StartDecodedReplay then passes no tiles
    // on.
    if (!anyBlock) return;
    // A 0 stands for an empty cell, so the list keeps one entry per cell and positions still line
    // up.
    for (std::size_t i = 0; i < values.size(); ++i)
        _recording.startBoard.push_back(static_cast<std::uint8_t>(empty[i] ? 0 : values[i]));
}

std::string GameManager::ShareText() const {
    if (pageAddress.empty() && !copyReplayCode) return _shareLine;
    return WithReplayLink(_shareLine, pageAddress, replayCode());
}

// One number holds the cell, column first: on a board of side 5, column 2 and row 3 give 2 * 5 + 3
// = 13.
void GameManager::OnMergeTap(rules::Cell tap) { _recording.taps.push_back(tap.column * _recording.gridSize + tap.row); }

std::string GameManager::StartReplay(std::string_view code) {
    // An empty message means the code may be played; otherwise the text is both kept and returned.
    _replayMessage = Refusal(code);
    if (!_replayMessage.empty()) engine::Log::Info("Replay not started: " + _replayMessage);
    else StartDecodedReplay(code);
    return _replayMessage;
}

std::string GameManager::Refusal(std::string_view code) const {
    const ReplayDecode decoded = DecodeReplay(code);
    if (!decoded.replay) return decoded.error;
    // A replay that has ended does not block the next one, although isGameplayStarted may still be
    // set.
    if (_dailyDate || (isGameplayStarted && !_replayOver))
        return Tr("A replay starts from the start screen, before a round is played.");
    const Grid* grid = scene().FindObjectOfType<Grid>();
    // Without a grid the size is 0, so a replay of a 5 x 5 board is refused before
    // StartDecodedReplay uses its grid pointer unchecked.
    const int size = grid ? grid->gridSize : 0;
    if (decoded.replay->gridSize != size)
        return Tr("This replay was played on a board of {size} x {size}; this game plays {ours} x {ours}.",
                  {{"size", std::to_string(decoded.replay->gridSize)}, {"ours", std::to_string(size)}});
    return {};
}

// Call this only after Refusal returned empty: neither the grid nor the decoded replay is checked
// again.
void GameManager::StartDecodedReplay(std::string_view code) {
    Grid* grid = scene().FindObjectOfType<Grid>();
    if (_replayOver) {
        // From the end of one replay to the next: the main board stays aside as it was.
        grid->FinishRoundEnd();
    } else {
        SetMainBoardAside();
        // Saved only when coming from the main game; in a chain of replays the setting already
        // belongs to the previous replay, and LeaveReplay would restore the wrong one.
        _mainTwoSided = useTwoSidedGravity;
    }
    _watching = DecodeReplay(code).replay;
    _replayOver = false;
    useTwoSidedGravity = _watching->gravity == rules::Gravity::TwoSided;
    const rules::Board start = StartBoardOf(*_watching, SpawnRangeFor(_watching->difficulty), tuning::ScoreModifier());
    Progress.tiles = _watching->startBoard.empty() ? std::vector<TileData>{} : grid->SaveGrid(start);
    Progress.currentScore = _watching->startScore;
    Progress.Level = _watching->startLevel;
    // The best beside the result is the round's own: the watcher's is not the player's.
    Progress.bestScore = _watching->startScore;
    isGameplayStarted = true;
    if (ScreenRequests* screens = ScreenRequests::Find()) screens->RemoveGUIScreen(GUIScreenType::Tutorial);
    // Runs last, once tiles, score, level and gravity all hold the replay's values.
    StartLevel();
}

engine::Task GameManager::WatchAtStart() {
    // The start task's round must have begun before the replay sets it aside.
    while (GameState() != game::GameState::Gameplay) co_await engine::NextFrame{};
    StartReplay(replayAtStart);
}

void GameManager::EndReplayRound() {
    // Does nothing unless a watched round is still in play, so a call at another time cannot end a
    // main game round.
    if (_watching && !_replayOver && GameState() == game::GameState::Gameplay) OnLevelDone(false);
}

void GameManager::LeaveReplay() {
    if (auto* grid = scene().FindObjectOfType<Grid>()) grid->FinishRoundEnd();
    BringMainBoardBack();
    useTwoSidedGravity = _mainTwoSided;
    _watching.reset();
    _replayOver = false;
}

// The flag is up only during the broadcast, which is how OnBoardReset tells an undo from a new
// round.
void GameManager::ResetForUndo() {
    _undoing = true;
    Messenger<>::Broadcast(Message::OnGridReset);
    _undoing = false;
}

void GameManager::UndoLastMove() {
    const Grid* grid = scene().FindObjectOfType<Grid>();
    // Before the first turn there is no earlier board to return to.
    if (!grid || grid->turnCount() == 0) return;
    // Tiles and score go back before the reset is announced, so its listeners find the earlier
    // position in Progress.
    Progress.tiles = grid->SaveGrid(grid->boardBeforeTurn());
    Progress.currentScore = grid->boardBeforeTurn().score();
    ResetForUndo();
}

void GameManager::ResetIdleBoard() {
    PrepareSpawns();
    _bestBeforeRound = Progress.bestScore;
    // Lets OnBoardReset take the board laid out by this broadcast as the recording's start.
    _roundStarting = true;
    Messenger<>::Broadcast(Message::OnGridReset);
    _roundStarting = false;
}

}  // namespace game
