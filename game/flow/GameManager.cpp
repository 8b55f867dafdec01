// States, the start, round and round-end tasks, and saving on pause and quit.
#include "game/flow/GameManager.h"

#include <algorithm>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/PreferenceStore.h"
#include "engine/services/Clipboard.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "game/board/BlockSpawner.h"
#include "game/board/BoardTuning.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/config/LevelsConfiguration.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/DateTime.h"
#include "game/flow/KeptDailyRound.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/flow/QuitClock.h"
#include "game/flow/ReplayRun.h"
#include "game/flow/ScreenRequests.h"
#include "game/flow/Statistics.h"

namespace game {

namespace {

// Requests to the scene's screen manager; a scene without screens (the flow tested alone) hears none.
void GetGUIScreen(GUIScreenType type) {
    if (ScreenRequests* screens = ScreenRequests::Find()) screens->GetGUIScreen(type, true);
}
void RemoveGUIScreen(GUIScreenType type) {
    if (ScreenRequests* screens = ScreenRequests::Find()) screens->RemoveGUIScreen(type);
}

// The guided boards' new blocks are the same every time, so the lesson plays as it was laid out.
constexpr std::uint32_t kGuidedSeed = 23;

std::string BestScoreKey(Difficulty difficulty) { return "bestScore." + std::string(ToString(difficulty)); }

// The same blocks on the same tiles, wherever the tiles stood in the world.
bool SameKeptBlocks(const std::vector<TileData>& a, const std::vector<TileData>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TileData& x, const TileData& y) {
        return x.isTileEmpty == y.isTileEmpty && (x.isTileEmpty || x.blockValue == y.blockValue);
    });
}

}  // namespace

void GameManager::Awake() {
    // A second game manager removes itself; its object goes at the end of the frame.
    if (&instance() != this) {
        _isDuplicate = true;
        scene().Destroy(gameObject());
    }
    try {
        Progress = PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>();
    } catch (const std::system_error& e) {
        // The file is there but could not be read: play on a fresh record and leave the file alone.
        engine::Log::Error(std::string("Progress file could not be read (") + e.what() +
                           "); playing without saving this run.");
        Progress = PlayerProgress{};
        _canSave = false;
    }
    Progress.appQuitDateTime = DateTime::FromMinutes(Progress.appQuitTime);
    scene().time().SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::Start() {
    // A removed copy must not start a second game before its object goes.
    if (_isDuplicate) return;
    _gameState = game::GameState::Menu;
    SetGameState(game::GameState::Menu);
    if (GuidedRoundDue()) {
        // A player who left during the guided round comes back to the board they had reached.
        StartGuidedRound(Progress.finishedTutorials);
        return;
    }
    if (ResumeKeptDaily()) {
        // Straight back into the daily round the last run left: no start screen stands between.
        isGameplayStarted = true;
        GetGUIScreen(GUIScreenType::Gameplay);
    } else {
        GetGUIScreen(GUIScreenType::Tutorial);
    }
    StartGame();
    if (!replayAtStart.empty())
        engine::StartTask(*this, WatchAtStart(), "replay at start");
    else if (!dailyAtStart.empty())
        engine::StartTask(*this, DailyAtStart(), "daily at start");
}

engine::Task GameManager::DailyAtStart() {
    while (GameState() != game::GameState::Gameplay) co_await engine::NextFrame{};
    // A round already under way (the guided round, a daily round come back) goes first.
    if (isGameplayStarted || _dailyDate) co_return;
    const std::string today = Today();
    // Written YYYY-MM-DD, days compare as text.
    if (!daily::IsDate(dailyAtStart) || dailyAtStart > today) {
        engine::Log::Info("The daily board of " + dailyAtStart + " is not opened: its day has not come yet.");
        co_return;
    }
    StartDailyOn(dailyAtStart);
}

void GameManager::SetGameState(game::GameState value) {
    _previousGameState = _gameState;
    Messenger<game::GameState, game::GameState>::Broadcast(Message::PreGameStateChange, value, _previousGameState);
    _gameState = value;
    Messenger<game::GameState, game::GameState>::Broadcast(Message::PostGameStateChange, value, _previousGameState);
}

void GameManager::HideTutorial() {
    isGameplayStarted = true;
    RemoveGUIScreen(GUIScreenType::Tutorial);
    GetGUIScreen(GUIScreenType::Gameplay);
}

void GameManager::StartGame() { engine::StartTask(*this, StartGameEnumerator(), "start game"); }

void GameManager::StartLevel() { engine::StartTask(*this, StartLevelCoroutine(), "start level"); }

void GameManager::StartNextLevel() {
    Progress.Level = SaturatingAdd(Progress.Level, 1);
    StartLevel();
}

void GameManager::OnLevelDone(bool win) {
    // A guided board that ends costs nothing: no result screen, no reset of the player's round.
    if (_guidedStep) return;
    engine::StartTask(*this, LevelDoneCoroutine(win), win ? "round won" : "round lost");
}

bool GameManager::ResetBoardForRound() {
    ++_roundsBegun;
    _lossNoteShown = false;
    const int finishedRounds = _finishedRounds;
    PrepareSpawns();
    _bestBeforeRound = Progress.bestScore;
    _roundStarting = true;
    Messenger<>::Broadcast(Message::OnGridReset);
    _roundStarting = false;
    if (!RoundEndedDuringReset(finishedRounds)) return true;
    // The round began and is already over: it counts, but play does not start under its
    // result screen.
    Progress.globalLevelDoneCount = SaturatingAdd(Progress.globalLevelDoneCount, 1);
    return false;
}

engine::Task GameManager::StartGameEnumerator() {
    if (!ResetBoardForRound()) co_return;
    SetGameState(game::GameState::PreGameplay);
    co_await engine::NextFrame{};
    BeginGameplay(false);
}

engine::Task GameManager::StartLevelCoroutine() {
    // The result of a saved board that came back dead is left by its button straight into
    // play: the start screen it replaced is not coming back.
    isGameplayStarted = true;
    RemoveGUIScreen(GUIScreenType::GameoverWin);
    RemoveGUIScreen(GUIScreenType::GameoverLose);
    if (_dailyRoundOver) LeaveDaily();
    if (_replayOver) LeaveReplay();
    if (!ResetBoardForRound()) co_return;
    SetGameState(game::GameState::PreGameplay);
    co_await engine::NextFrame{};
    BeginGameplay(true);
}

void GameManager::BeginGameplay(bool openHud) {
    SetGameState(game::GameState::Gameplay);
    if (openHud) GetGUIScreen(GUIScreenType::Gameplay);
    // A watched round is someone else's: it is not one of this player's rounds.
    if (!_watching) Progress.globalLevelDoneCount = SaturatingAdd(Progress.globalLevelDoneCount, 1);
    engine::PublisherAnalytics::instance().GameStarted();
}

bool GameManager::RoundEndedDuringReset(int finishedRoundsBefore) const {
    // A saved board that comes back full and dead loses inside the reset; that round's end
    // stands, and the start must not carry the state on to Gameplay under the lose screen.
    return _finishedRounds != finishedRoundsBefore;
}

engine::Task GameManager::LevelDoneCoroutine(bool win) {
    ++_finishedRounds;
    RecordRoundEnd(win);
    if (!win) {
        // The board that lost stays in sight with the reason before the screen covers it: a
        // screen that only says NO MOVES leaves the player looking for the move.
        _lossNoteShown = true;
        const int roundsBegun = _roundsBegun;
        co_await engine::WaitSeconds(kLossNoteSeconds);
        _lossNoteShown = false;
        // A new round begun under the note (all data cleared) is not covered by the old one's end.
        if (_roundsBegun != roundsBegun) co_return;
    }
    OnPostGameplay();
    // A saved board that comes back dead loses under the start screen: the result takes its
    // place rather than lying over it, with its buttons showing through the shade.
    RemoveGUIScreen(GUIScreenType::Tutorial);
    if (win) {
        SetGameState(game::GameState::GameOverWin);
        GetGUIScreen(GUIScreenType::GameoverWin);
    } else {
        SetGameState(game::GameState::GameOverLose);
        GetGUIScreen(GUIScreenType::GameoverLose);
    }
    engine::PublisherAnalytics::instance().GameFinished(win, static_cast<float>(Progress.Level));
    co_await engine::NextFrame{};
}

void GameManager::OnPostGameplay() {
    SetGameState(game::GameState::PostGameplay);
    RemoveGUIScreen(GUIScreenType::Gameplay);
}

void GameManager::UpdateProgress() {
    if (!_canSave) {
        engine::Log::Error("Progress not saved: the progress file could not be read at start.");
        return;
    }
    PlayerProgressHelper::SavePlayerProgress(RecordToSave());
    if (_dailyDate && !_dailyRoundOver) KeepDailyRound(true);
}

// ---- the daily board, the difficulty, the round's statistics ----------------------------------

void GameManager::PrepareSpawns() {
    auto* grid = scene().FindObjectOfType<Grid>();
    BlockSpawner* spawner = grid ? grid->blockSpawner.get() : nullptr;
    _recording = Replay{};
    _recording.gravity = useTwoSidedGravity ? rules::Gravity::TwoSided : rules::Gravity::Column;
    _recording.gridSize = grid ? grid->gridSize : 5;
    _recording.startLevel = Progress.Level;
    _recordingResumed = false;
    if (_watching) {
        _roundDifficulty = _watching->difficulty;
        _recording.date = _watching->date;
        _recording.seed = _watching->seed;
        _recording.difficulty = _roundDifficulty;
        if (spawner) {
            spawner->SetSpawnRange(SpawnRangeFor(_roundDifficulty));
            spawner->SetSpawnSeed(SpawnSeedOf(*_watching));
        }
        return;
    }
    if (_dailyDate) {
        _recording.date = *_dailyDate;
        _roundDifficulty = Difficulty::Normal;
        if (spawner) {
            spawner->SetSpawnRange(SpawnRangeFor(Difficulty::Normal));
            spawner->SetSpawnSeed(daily::SeedFor(*_dailyDate));
        }
        ResumeDailySequence(spawner);
        // The HUD's best is the day's best while the daily board plays.
        Progress.bestScore = daily::BestScore(engine::PreferenceStore(), *_dailyDate);
        return;
    }
    _roundDifficulty = ChosenDifficulty();
    ShowBestOf(_roundDifficulty);
    // Every round draws its new blocks from a sequence of its own, so that its seed and taps
    // are the whole round and a replay of it meets the same blocks.
    _recording.seed = engine::Random::Shared().Bits();
    _recording.difficulty = _roundDifficulty;
    if (spawner) {
        spawner->SetSpawnRange(SpawnRangeFor(_roundDifficulty));
        spawner->SetSpawnSeed(_recording.seed);
    }
}

void GameManager::ShowBestOf(Difficulty difficulty) {
    if (_bestOf == difficulty) return;
    BankBest();
    const std::int32_t stored = BestScore(difficulty);
    // The first round of a run: the record's best is taken to be the chosen difficulty's, as
    // a record from before the difficulties had only one.
    Progress.bestScore = _bestOf ? stored : std::max(Progress.bestScore, stored);
    _bestOf = difficulty;
}

void GameManager::BankBest() {
    engine::PreferenceStore store;
    BankBest(store);
}

void GameManager::BankBest(engine::PreferenceStore& store) {
    if (!_bestOf || _dailyDate || _watching) return;
    const std::string key = BestScoreKey(*_bestOf);
    if (Progress.bestScore > store.GetInt(key, 0)) store.SetInt(key, Progress.bestScore);
}

std::string GameManager::Today() const { return utcDate ? utcDate() : std::string(); }

void GameManager::StartDaily() { StartDailyOn(Today()); }

void GameManager::StartDailyOn(const std::string& date) {
    if (_dailyDate || isGameplayStarted) return;
    if (!daily::IsDate(date)) {
        engine::Log::Error("Daily board not started: no date to play (" + date + ").");
        return;
    }
    // The main board as it stands goes aside, to come back when the daily board is over.
    Messenger<>::Broadcast(Message::OnGameSave);
    engine::PreferenceStore store;
    std::optional<KeptDailyRound> kept = KeptDailyRound::Load(store);
    std::optional<KeptDailyRound> scoredTry = KeptDailyRound::Load(store, KeptDailyRound::Slot::ScoredTry);
    if (kept && kept->date == date) {
        EnterDaily(std::move(*kept));
        return StartEnteredDaily();
    }
    const bool scoredTryBack = scoredTry && scoredTry->date == date;
    {
        // One write for the whole swap: a run cut off in between must not hold the scored try
        // nowhere, which would let the day be scored by a second, fresh try.
        const engine::PreferenceStore::Batch batch(store);
        if (scoredTryBack) {
            // It is the round being played now, kept where a played round is kept.
            scoredTry->playing = true;
            scoredTry->Save(store);
        }
        // The round left goes aside when it is a scored try: another day's round must not cost it.
        if (kept && kept->scored) kept->Save(store, KeptDailyRound::Slot::ScoredTry);
        else if (scoredTryBack) KeptDailyRound::Clear(store, KeptDailyRound::Slot::ScoredTry);
    }
    if (scoredTryBack) {
        EnterDaily(std::move(*scoredTry));
    } else {
        const bool scored = date == Today() && !daily::ScoredResult(store, date);
        EnterDaily(KeptDailyRound{date, scored});
    }
    StartEnteredDaily();
}

void GameManager::StartEnteredDaily() {
    isGameplayStarted = true;
    RemoveGUIScreen(GUIScreenType::Tutorial);
    StartLevel();
}

void GameManager::EnterDaily(KeptDailyRound round) {
    BankBest();
    _mainBoard = MainBoard{Progress.tiles, Progress.currentScore, Progress.score, Progress.Level, Progress.bestScore};
    Progress.tiles = round.tiles;
    Progress.currentScore = round.score;
    _dailyDate = round.date;
    _dailyScored = round.scored;
    _dailyRoundOver = false;
    _shareLine.clear();
    // Only a board that comes back goes on with its sequence; a fresh one starts the day's.
    if (!Progress.tiles.empty()) _dailyResume = std::move(round);
    else _dailyResume.reset();
}

void GameManager::ResumeDailySequence(BlockSpawner* spawner) {
    if (!_dailyResume) return;
    const KeptDailyRound kept = std::move(*_dailyResume);
    _dailyResume.reset();
    if (spawner && kept.draws) spawner->SetSpawnSeed(daily::SeedFor(kept.date), *kept.draws);
    // The kept recording goes on only where it is this round's: the same day and board shape,
    // and its taps lead to the board that was kept.
    const ReplayDecode decoded = DecodeReplay(kept.replay);
    if (!decoded.replay || decoded.replay->date != kept.date || decoded.replay->gridSize != _recording.gridSize ||
        decoded.replay->gravity != _recording.gravity)
        return;
    const ReplayEnd end = RunReplay(*decoded.replay, SpawnRangeFor(Difficulty::Normal), tuning::ScoreModifier());
    if (end.refused || end.board.score() != kept.score) return;
    const Grid* grid = scene().FindObjectOfType<Grid>();
    if (!grid || !SameKeptBlocks(grid->SaveGrid(end.board), kept.tiles)) return;
    _recording = *decoded.replay;
    _recordingResumed = true;
}

bool GameManager::ResumeKeptDaily() {
    engine::PreferenceStore store;
    std::optional<KeptDailyRound> kept = KeptDailyRound::Load(store);
    if (!kept || !kept->playing) return false;
    EnterDaily(std::move(*kept));
    return true;
}

void GameManager::KeepDailyRound(bool playing) {
    if (!_dailyDate) return;
    engine::PreferenceStore store;
    KeptDailyRound kept{*_dailyDate, _dailyScored, playing, Progress.currentScore, Progress.tiles};
    const auto* grid = scene().FindObjectOfType<Grid>();
    if (const BlockSpawner* spawner = grid ? grid->blockSpawner.get() : nullptr; spawner && spawner->hasOwnSequence())
        kept.draws = spawner->ownDraws();
    kept.replay = replayCode();
    kept.Save(store);
}

void GameManager::LeaveDailyForMain() {
    if (!_dailyDate || _dailyRoundOver) return;
    engine::StartTask(*this, LeaveDailyWhenStill(), "leave daily");
}

// A turn under way finishes first, as when all data is cleared: resetting the board beneath its
// moves would leave blocks half-way between tiles.
engine::Task GameManager::LeaveDailyWhenStill() {
    for (;;) {
        const Grid* grid = scene().FindObjectOfType<Grid>();
        if (!grid || !grid->isBusy()) break;
        co_await engine::NextFrame{};
    }
    // That last turn may have ended the round: its result screen leads back instead.
    if (!_dailyDate || _dailyRoundOver) co_return;
    Messenger<>::Broadcast(Message::OnGameSave);
    KeepDailyRound(false);
    LeaveDaily();
    // The HUD reads the record when it is made: it is made again for the main game's.
    RemoveGUIScreen(GUIScreenType::Gameplay);
    StartLevel();
}

daily::Streak GameManager::DailyStreak() const { return daily::StreakOn(engine::PreferenceStore(), Today()); }

void GameManager::LeaveDaily() {
    // A lost daily board's pending reset must land on the daily record, not the main one.
    BringMainBoardBack();
    _dailyDate.reset();
    _dailyRoundOver = false;
}

void GameManager::SetMainBoardAside() {
    Messenger<>::Broadcast(Message::OnGameSave);
    BankBest();
    _mainBoard = MainBoard{Progress.tiles, Progress.currentScore, Progress.score, Progress.Level, Progress.bestScore};
    Progress.tiles.clear();
    Progress.currentScore = 0;
}

void GameManager::BringMainBoardBack() {
    // A pending loss reset must land on the record of the mode that lost, not the main one.
    if (auto* grid = scene().FindObjectOfType<Grid>()) grid->FinishRoundEnd();
    if (_mainBoard) {
        Progress.tiles = std::move(_mainBoard->tiles);
        Progress.currentScore = _mainBoard->currentScore;
        Progress.score = _mainBoard->score;
        Progress.Level = _mainBoard->Level;
        Progress.bestScore = _mainBoard->bestScore;
    }
    _mainBoard.reset();
}

void GameManager::AbandonDaily() {
    // Everything is being cleared: no best is left to bank either.
    _guidedStep.reset();
    _guidedBoardReady = false;
    _dailyScored = false;
    _bestOf.reset();
    _mainBoard.reset();
    _dailyDate.reset();
    _dailyRoundOver = false;
    _shareLine.clear();
    if (_watching) useTwoSidedGravity = _mainTwoSided;
    _watching.reset();
    _replayOver = false;
}

std::int32_t GameManager::HighestBlock() const {
    return Board.highest();
}

void GameManager::RecordRoundEnd(bool win) {
    const auto* grid = scene().FindObjectOfType<Grid>();
    RoundResult round;
    round.won = win;
    round.score = grid ? grid->score() : Progress.currentScore;
    round.highestBlock = win ? rules::Board::kWinValue : HighestBlock();
    round.daily = isDailyRound();
    const bool next = win && !round.daily;
    _lastRoundEnd = RoundEndFigures{next ? Progress.NextGUILevel() : Progress.GUILevel(), round.score, next,
                                    !_watching && round.score > _bestBeforeRound};

    if (_watching) {
        // Someone else's round: it counts in no statistic and no best of this player.
        _replayOver = true;
        return;
    }
    engine::PreferenceStore store;
    // The round's figures land in the file together: one durable write on the frame the round ends.
    const engine::PreferenceStore::Batch batch(store);
    Statistics stats = Statistics::Load(store);
    stats.Record(round);
    stats.Save(store);
    if (_dailyDate) {
        RecordDailyEnd(store, round);
    } else {
        if (copyReplayCode) engine::Clipboard::instance().Copy(replayCode());
        Progress.bestScore = std::max(Progress.bestScore, round.score);
        BankBest(store);
    }
}

void GameManager::RecordDailyEnd(engine::PreferenceStore& store, const RoundResult& round) {
    const std::string& date = *_dailyDate;
    daily::RecordScore(store, date, round.score);
    KeptDailyRound::Clear(store);
    // A copy of this round left aside (a run cut off before the next save) must not come back.
    if (const auto aside = KeptDailyRound::Load(store, KeptDailyRound::Slot::ScoredTry); aside && aside->date == date)
        KeptDailyRound::Clear(store, KeptDailyRound::Slot::ScoredTry);
    _dailyRoundOver = true;
    if (_dailyScored) daily::RecordScored(store, date, {round.score, round.highestBlock});
    // Practice shares the day's scored result, where there is one; the practice score is the
    // player's alone.
    const std::optional<daily::DayResult> scored = daily::ScoredResult(store, date);
    if (!scored) {
        _shareLine.clear();
        return;
    }
    const daily::Streak streak = daily::StreakOn(store, Today());
    _shareLine = daily::ShareText({date, scored->score, scored->highestBlock, streak.current});
    // With the round's replay link where the front end gives one.
    if (_dailyScored) engine::Clipboard::instance().Copy(ShareText());
}

std::int32_t GameManager::BestScore(Difficulty difficulty) {
    return std::max<std::int32_t>(0, engine::PreferenceStore().GetInt(BestScoreKey(difficulty), 0));
}

PlayerProgress GameManager::RecordToSave() const {
    PlayerProgress record = Progress;
    if (!_mainBoard) return record;
    record.tiles = _mainBoard->tiles;
    record.currentScore = _mainBoard->currentScore;
    record.score = _mainBoard->score;
    record.Level = _mainBoard->Level;
    record.bestScore = _mainBoard->bestScore;
    return record;
}

// ---- the first round that teaches ---------------------------------------------------------------

const GuidedBoard* GameManager::guidedBoard() const {
    if (!_guidedStep || *_guidedStep < 0 || *_guidedStep >= guidedBoardCount()) return nullptr;
    return &_guidedBoards[static_cast<std::size_t>(*_guidedStep)];
}

bool GameManager::GuidedRoundDue() const {
    if (!offerGuidedRound || Progress.tutorialDone) return false;
    // A record from before the guided round, with rounds played, has learnt the game already.
    if (!Progress.tiles.empty() || Progress.globalLevelDoneCount != 0) return false;
    const auto* grid = scene().FindObjectOfType<Grid>();
    return grid && grid->Tiles().size() == static_cast<std::size_t>(kGuidedBoardSide);
}

bool GameManager::TapAllowed(rules::Cell cell) const {
    if (!_guidedStep) return true;
    const GuidedBoard* board = guidedBoard();
    const auto* grid = scene().FindObjectOfType<Grid>();
    // One tap per guided board: after it, the board waits for the next one to be laid.
    return _guidedBoardReady && board && board->target == cell && grid && grid->turnCount() == _guidedTurns;
}

void GameManager::ReplayGuidedRound() {
    const auto* grid = scene().FindObjectOfType<Grid>();
    if (_guidedStep || _dailyDate || !grid || grid->isBusy()) return;
    if (grid->Tiles().size() != static_cast<std::size_t>(kGuidedBoardSide)) return;
    // A round that has ended waits on its result screen; its next round starts after the lesson.
    if (_gameState != game::GameState::Menu && _gameState != game::GameState::Gameplay) return;
    StartGuidedRound(0);
}

void GameManager::StartGuidedRound(int step) {
    _guidedBoards = GuidedBoards(LevelsConfiguration::instance().NumberOfTutorialLevels);
    SetMainBoardAside();
    _guidedStep = std::clamp(step, 0, guidedBoardCount() - 1);
    isGameplayStarted = true;
    RemoveGUIScreen(GUIScreenType::Tutorial);
    GetGUIScreen(GUIScreenType::Gameplay);
    engine::StartTask(*this, GuidedBoardCoroutine(), "guided board");
}

engine::Task GameManager::GuidedBoardCoroutine() {
    const GuidedBoard* board = guidedBoard();
    auto* grid = scene().FindObjectOfType<Grid>();
    if (!board || !grid) co_return;
    _guidedBoardReady = false;
    // The board is laid as a saved board would be, so the reset loads it as it stands; the
    // lesson's score runs on across its boards, as a round's would.
    Progress.currentScore = *_guidedStep == 0 ? 0 : grid->score();
    Progress.tiles.clear();
    for (int c = 0; c < kGuidedBoardSide; ++c)
        for (int r = 0; r < kGuidedBoardSide; ++r) {
            const Tile* tile = grid->TileAt(c, r);
            if (!tile) co_return;
            const int value = board->values[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            Progress.tiles.emplace_back(tile->TilePosition(), false, value, tile->TileIndex());
        }
    if (BlockSpawner* spawner = grid->blockSpawner.get()) {
        spawner->SetSpawnRange(SpawnRangeFor(Difficulty::Normal));
        // The lesson's new blocks were chosen when showing a board still drew once a tile:
        // they come from that far into their sequence.
        constexpr auto kLaidOutDraws = static_cast<std::uint64_t>(kGuidedBoardSide * kGuidedBoardSide);
        spawner->SetSpawnSeed(kGuidedSeed + static_cast<std::uint32_t>(*_guidedStep), kLaidOutDraws);
    }
    _guidedTurns = grid->turnCount();
    ++_roundsBegun;
    _lossNoteShown = false;
    Messenger<>::Broadcast(Message::OnGridReset);
    SetGameState(game::GameState::PreGameplay);
    co_await engine::NextFrame{};
    SetGameState(game::GameState::Gameplay);
    _guidedBoardReady = true;
}

void GameManager::Update() {
    if (!_guidedStep || !_guidedBoardReady) return;
    const GuidedBoard* board = guidedBoard();
    if (!board || !board->target) return;
    const auto* grid = scene().FindObjectOfType<Grid>();
    // The board's one tap has played out, refill and all: the next board follows.
    if (!grid || grid->turnCount() == _guidedTurns || grid->isBusy()) return;
    Progress.finishedTutorials = std::max(Progress.finishedTutorials, *_guidedStep + 1);
    _guidedStep = *_guidedStep + 1;
    engine::StartTask(*this, GuidedBoardCoroutine(), "guided board");
}

void GameManager::FinishGuidedRound() {
    if (!_guidedStep) return;
    Progress.tutorialDone = true;
    // Skipped, the boards not played stay unfinished; the last board's button finishes them all.
    const GuidedBoard* board = guidedBoard();
    if (board && !board->target) Progress.finishedTutorials = std::max(Progress.finishedTutorials, guidedBoardCount() - 1);
    _guidedStep.reset();
    _guidedBoardReady = false;
    BringMainBoardBack();
    // Done is done at once: a run that ends before the next save must not teach again.
    if (_canSave) UpdateProgress();
    StartLevel();
}

void GameManager::OnQuitTimeSave() {
    Progress.appQuitTime = localClock ? localClock() : LocalMinutesSinceYearOneNow();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) SaveForExit();
}

void GameManager::OnApplicationQuit() { SaveForExit(); }

void GameManager::SaveForExit() {
    if (_isDuplicate) return;
    Messenger<>::Broadcast(Message::OnGameSave);
    OnQuitTimeSave();
    UpdateProgress();
}

}  // namespace game
