// The game's state machine and the owner of the player record: it starts the game and every
// round, opens and closes the main screens, reports rounds, and saves on pause and quit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/Task.h"
#include "game/config/SingletonBehaviour.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/Difficulty.h"
#include "game/flow/GameState.h"
#include "game/flow/GuidedRound.h"
#include "game/flow/KeptDailyRound.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/Replay.h"
#include "game/rules/Board.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class BlockSpawner;
struct RoundResult;

class GameManager : public SingletonBehaviour<GameManager> {
public:
    static constexpr std::string_view kTypeName = "GameManager";
    static constexpr int kTargetFrameRate = 60;
    // How long a lost board shows why it lost before the loss screen comes.
    static constexpr double kLossNoteSeconds = 1.2;

    // The record of this run, read from the progress file at creation.
    PlayerProgress Progress;
    // The running round's board: the one copy of its state, which the animated board shows.
    rules::Board Board;
    // Scene setting for the board: the two-directional refill instead of the column refill.
    bool useTwoSidedGravity = false;
    // Taps on the board count only once the player has pressed start; it stays set.
    bool isGameplayStarted = false;

    game::GameState GameState() const { return _gameState; }
    // Changes the state with the pre- and post-change broadcasts, also to the same state.
    void SetGameState(game::GameState value);
    game::GameState PreviousGameState() const { return _previousGameState; }

    // Bound to the tap-to-start button: play begins, the tutorial closes, the HUD opens.
    void HideTutorial();
    void StartGame();
    // Bound to the result screen's next button.
    void StartLevel();
    void StartNextLevel();
    // The board's end of a round.
    void OnLevelDone(bool win);

    engine::Task StartGameEnumerator();
    engine::Task StartLevelCoroutine();
    engine::Task LevelDoneCoroutine(bool win);

    void OnPostGameplay();
    // Writes the record to the progress file.
    void UpdateProgress();
    // Stamps the record with the local date and time.
    void OnQuitTimeSave();
    // The local date and time for that stamp, in minutes since year one; the device's clock
    // when unset (tests give their own).
    std::function<double()> localClock;


    // ---- the daily board and the difficulty ----
    // Today's date in UTC as YYYY-MM-DD, from the front end (the game reads no clock).
    std::function<std::string()> utcDate;
    // Bound to the start screen's daily button: plays the board of the day in place of the
    // main game, which comes back untouched after it. A daily round of that day not yet over
    // comes back where it was left.
    void StartDaily();
    // The same for any day's board: today's first finished round is its scored try, every
    // other round practice.
    void StartDailyOn(const std::string& date);
    // A day a link asked for (YYYY-MM-DD): its board opens once the game's start has settled
    // into play, as if picked from the daily screen: practice for a past day, the scored try
    // for today. A day still to come is not opened; nor is it in place of a replay to watch.
    std::string dailyAtStart;
    engine::Task DailyAtStart();
    // Bound to the HUD's button during the daily: back to the main game's round as it was,
    // the daily round kept to come back to.
    void LeaveDailyForMain();
    bool isDailyRound() const { return _dailyDate.has_value(); }
    // Whether the daily round being played (or the one that last ended) is the day's scored try.
    bool isScoredTry() const { return _dailyScored; }
    // The daily streak as it stands today.
    daily::Streak DailyStreak() const;
    // Drops the daily board and the main board set aside for it (all data is being cleared).
    void AbandonDaily();
    // The record as the progress file must hold it: the main game's, also during a daily board.
    PlayerProgress RecordToSave() const;
    // The date of the daily board being played, empty in the main game.
    std::string dailyDate() const { return _dailyDate.value_or(std::string()); }
    // The line a finished daily board shares; empty until one has ended.
    const std::string& shareLine() const { return _shareLine; }
    // What a finished daily board shares: the share line, with its replay's link where the
    // game knows one.
    std::string ShareText() const;
    // The level and total score the last finished round ended on, as its result screen shows
    // them: a save during a lost round's reset delay may already have put the record back to 0.
    // A won round of the main game shows the level the next round plays (nextLevel); a loss, or
    // the daily board, which has no next round, the level the HUD showed as the round ended.
    struct RoundEndFigures {
        std::int32_t level = 0;
        std::int32_t score = 0;
        bool nextLevel = false;
        // The round's total rose above the best there was as the round began (never for a
        // watched round, which is someone else's).
        bool newBest = false;
    };
    std::optional<RoundEndFigures> lastRoundEnd() const { return _lastRoundEnd; }
    // The difficulty the running round plays (the daily board always plays normal).
    Difficulty roundDifficulty() const { return _roundDifficulty; }
    // The best round score kept for a difficulty of the main game.
    static std::int32_t BestScore(Difficulty difficulty);
    // The highest block value on the board now, 0 without a board.
    std::int32_t HighestBlock() const;

    // Whether the lost board's note ("no equal neighbours left") shows now.
    bool lossNoteShown() const { return _lossNoteShown; }

    // ---- the first round that teaches ----
    // Set by a front end: the first start of a fresh record plays the guided boards.
    bool offerGuidedRound = false;
    // The guided board being played (0 first), none outside the guided round.
    std::optional<int> guidedStep() const { return _guidedStep; }
    // The board of that step; none outside the guided round.
    const GuidedBoard* guidedBoard() const;
    int guidedBoardCount() const { return static_cast<int>(_guidedBoards.size()); }
    // Whether a tap on that tile counts: during a guided board only its one tap does.
    bool TapAllowed(rules::Cell cell) const;
    // Played from the settings: the guided boards again, the round being played set aside.
    void ReplayGuidedRound();
    // The guided round's skip button and the last board's play button: it counts as done.
    void FinishGuidedRound();
    // ---- replays ----
    // The running round as a replay: how it started and its merging taps so far.
    const Replay& recording() const { return _recording; }
    std::string replayCode() const { return EncodeReplay(_recording); }
    // The board's reports that make the recording (see BoardHost).
    void OnBoardReset(const rules::Board& laidOut);
    void OnMergeTap(rules::Cell tap);
    // Plays a round back from its code in place of the main game, which comes back untouched
    // after it, as after the daily board. From the start screen or the end of another replay;
    // returns why it did not start (a damaged code, a board of another size), empty when it did.
    std::string StartReplay(std::string_view code);
    // Why the last replay asked for could not be watched; empty once one starts.
    const std::string& replayMessage() const { return _replayMessage; }
    // A replay whose taps ran out before its round ended: the round's result screen, as if it
    // had ended there.
    void EndReplayRound();
    // A code to watch once the game's start has settled into play; a code that cannot be
    // watched leaves the game as it starts, with replayMessage() saying why.
    std::string replayAtStart;
    // Where a finished round's replay goes: the web page's address, whose link the daily's
    // share text carries; and whether every finished round's code is copied (the desktop).
    // Neither set, the share text is the share line alone.
    std::string pageAddress;
    bool copyReplayCode = false;
    engine::Task WatchAtStart();
    // The round being watched, or none.
    const Replay* watching() const { return _watching ? &*_watching : nullptr; }
    bool isReplayRound() const { return _watching.has_value(); }
    // An undo's reset, with the board before the last move already in the record: the board
    // loads it, and the recording notes the undo. UndoLastMove is the replay's whole undo.
    void ResetForUndo();
    void UndoLastMove();
    // A fresh board behind the start screen (all data was cleared): the round that will start
    // on it is recorded from it.
    void ResetIdleBoard();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // What the daily board sets aside of the main game's record while it plays.
    struct MainBoard {
        std::vector<TileData> tiles;
        std::int32_t currentScore = 0;
        std::int32_t score = 0;
        std::int32_t Level = 0;
        std::int32_t bestScore = 0;
    };

    // The spawns of the round that starts: the day's own sequence, or the chosen difficulty.
    void PrepareSpawns();
    // The record's best score is the best of the difficulty being played: the one it held goes
    // to that difficulty's preference, and the next difficulty's comes in.
    void ShowBestOf(Difficulty difficulty);
    void BankBest();
    void BankBest(engine::PreferenceStore& store);
    void LeaveDaily();
    // A daily round kept from an earlier run that the player was in: it comes back at start.
    bool ResumeKeptDaily();
    // Sets the main game's round aside and makes the daily round the record's: a kept one
    // goes on where it was left.
    void EnterDaily(KeptDailyRound round);
    // The rest of a daily round's start, once its record is in place.
    void StartEnteredDaily();
    // A kept daily round's sequence and recording, taken up by the round's reset.
    void ResumeDailySequence(BlockSpawner* spawner);
    // The daily round as it stands, into the preference store (nothing once it is over).
    void KeepDailyRound(bool playing);
    engine::Task LeaveDailyWhenStill();
    std::string Today() const;
    void LeaveReplay();
    // Why the code cannot be watched now, empty when it can.
    std::string Refusal(std::string_view code) const;
    void StartDecodedReplay(std::string_view code);
    void RecordRoundEnd(bool win);
    void RecordDailyEnd(engine::PreferenceStore& store, const RoundResult& round);

    void SaveForExit();
    bool RoundEndedDuringReset(int finishedRoundsBefore) const;
    // "OnGridReset" for a new round; false when the board ended that round inside its reset.
    bool ResetBoardForRound();
    // The start tasks' common ending, a frame after PreGameplay: Gameplay, the HUD when the
    // round follows a result screen, and the round counted and reported as begun.
    void BeginGameplay(bool openHud);

    // A fresh record (no board, no round played) that has not finished the guided round.
    bool GuidedRoundDue() const;
    void StartGuidedRound(int step);
    engine::Task GuidedBoardCoroutine();
    // The main game's board and figures go aside while a mode of their own plays.
    void SetMainBoardAside();
    void BringMainBoardBack();

    std::vector<GuidedBoard> _guidedBoards;
    std::optional<int> _guidedStep;
    // The board's turn count when the guided board was laid: a turn past it moves on.
    int _guidedTurns = 0;
    bool _guidedBoardReady = false;
    bool _lossNoteShown = false;
    // Rounds (guided boards too) begun so far, so that a loss's late screen knows its round.
    int _roundsBegun = 0;

    game::GameState _previousGameState = game::GameState::SplashScreen;
    game::GameState _gameState = game::GameState::SplashScreen;
    // False when the progress file could not be read: it is then never written over.
    bool _canSave = true;
    // A second game manager: it removes itself and does nothing else.
    bool _isDuplicate = false;
    // Round-end tasks started so far, so that a start task sees a round end inside its reset.
    int _finishedRounds = 0;
    std::optional<std::string> _dailyDate;
    // The kept daily round being brought back, until its reset takes up its sequence.
    std::optional<KeptDailyRound> _dailyResume;
    // The recording goes on from the kept round's: the reset's board is not its start.
    bool _recordingResumed = false;
    bool _dailyRoundOver = false;
    bool _dailyScored = false;
    std::optional<MainBoard> _mainBoard;
    std::string _shareLine;
    std::optional<RoundEndFigures> _lastRoundEnd;
    // The best the HUD showed as the round began, which the round's running total then raises.
    std::int32_t _bestBeforeRound = 0;
    Difficulty _roundDifficulty = Difficulty::Normal;
    Replay _recording;
    // Set while a round's reset lays its board out: that board is the recording's start.
    bool _roundStarting = false;
    bool _undoing = false;
    std::optional<Replay> _watching;
    bool _replayOver = false;
    std::string _replayMessage;
    bool _mainTwoSided = false;
    // The difficulty whose best the record's bestScore holds; none before the first round.
    std::optional<Difficulty> _bestOf;
};

}  // namespace game
