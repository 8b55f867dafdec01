// The replay on the rules value: the same steps, in the same order, as the board's reset and turns.
#include "game/flow/ReplayRun.h"

#include <optional>

#include "engine/core/Random.h"
#include "game/flow/DailyBoard.h"

namespace game {

// Plays a recorded round without a scene: the start board is built and refilled once, then each
// tap is a turn or an undo. It stops when the taps run out, a turn ends the round or a tap is
// refused. The refill and the turns share one random sequence, so their order decides which blocks
// appear.
std::uint32_t SpawnSeedOf(const Replay& replay) {
    return replay.daily() ? daily::SeedFor(replay.date) : replay.seed;
}

rules::Board StartBoardOf(const Replay& replay, rules::SpawnRange spawn, int scoreModifier) {
    rules::Board board(replay.gridSize, spawn, scoreModifier);
    board.setScore(replay.startScore);
    const int n = replay.gridSize;
    // A saved board of any other size is ignored and the round starts empty. With gridSize 5 it
    // needs 25 entries, and entry 7 is column 1, row 2.
    if (replay.startBoard.size() == static_cast<std::size_t>(n * n))
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r)
                if (const int v = replay.startBoard[static_cast<std::size_t>(c * n + r)]; v > 0) board.Place({c, r}, v);
    return board;
}

ReplayEnd RunReplay(const Replay& replay, rules::SpawnRange spawn, int scoreModifier) {
    ReplayEnd end{StartBoardOf(replay, spawn, scoreModifier)};
    engine::Random draws(SpawnSeedOf(replay));
    end.board.Refill(replay.gravity, draws);
    if (!end.board.HasMerge()) {
        end.outcome = rules::Outcome::Lost;
        return end;
    }
    std::optional<rules::Board> beforeLast;
    const int n = replay.gridSize;
    for (int tap : replay.taps) {
        // Tested before the tap is split into a cell: with gridSize 5 the undo is 25, which would
        // give column 5, off the board.
        if (tap == replay.undoTap()) {
            if (!beforeLast) return end.refused = true, end;
            end.board = std::move(*beforeLast);
            // One step back only, so a second undo in a row is refused. The draws are not rewound.
            beforeLast.reset();
            ++end.tapsPlayed;
            continue;
        }
        const rules::Cell cell{tap / n, tap % n};
        if (!end.board.IsMergable(cell)) return end.refused = true, end;
        beforeLast = end.board;
        end.outcome = end.board.Turn(cell, replay.gravity, draws).outcome;
        ++end.tapsPlayed;
        if (end.outcome != rules::Outcome::Playing) break;
    }
    return end;
}

}  // namespace game
