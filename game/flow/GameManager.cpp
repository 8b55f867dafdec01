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
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/DateTime.h"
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

std::string BestScoreKey(Difficulty difficulty) { return "bestScore." + std::string(ToString(difficulty)); }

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
    GetGUIScreen(GUIScreenType::Tutorial);
    StartGame();
    if (!replayAtStart.empty()) engine::StartTask(*this, WatchAtStart(), "replay at start");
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

void GameManager::OnLevelDone(bool win) { engine::StartTask(*this, LevelDoneCoroutine(win), win ? "round won" : "round lost"); }

bool GameManager::ResetBoardForRound() {
    const int finishedRounds = _finishedRounds;
    PrepareSpawns();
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
    OnPostGameplay();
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
}

// ---- the daily board, the difficulty, the round's statistics ----------------------------------

void GameManager::PrepareSpawns() {
    auto* grid = scene().FindObjectOfType<Grid>();
    BlockSpawner* spawner = grid ? grid->blockSpawner.get() : nullptr;
    _recording = Replay{};
    _recording.gravity = useTwoSidedGravity ? rules::Gravity::TwoSided : rules::Gravity::Column;
    _recording.gridSize = grid ? grid->gridSize : 5;
    _recording.startLevel = Progress.Level;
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

void GameManager::StartDaily() {
    if (_dailyDate || isGameplayStarted) return;
    const std::string date = utcDate ? utcDate() : std::string();
    if (!daily::IsDate(date)) {
        engine::Log::Error("Daily board not started: no date to play (" + date + ").");
        return;
    }
    // The main board as it stands goes aside, to come back when the daily board is over.
    SetMainBoardAside();
    Progress.tiles.clear();
    Progress.currentScore = 0;
    _dailyDate = date;
    _dailyRoundOver = false;
    _shareLine.clear();
    isGameplayStarted = true;
    RemoveGUIScreen(GUIScreenType::Tutorial);
    StartLevel();
}

void GameManager::LeaveDaily() {
    // A lost daily board's pending reset must land on the daily record, not the main one.
    if (auto* grid = scene().FindObjectOfType<Grid>()) grid->FinishRoundEnd();
    BringMainBoardBack();
    _dailyDate.reset();
    _dailyRoundOver = false;
}

void GameManager::AbandonDaily() {
    // Everything is being cleared: no best is left to bank either.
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
    _lastRoundEnd = RoundEndFigures{next ? Progress.NextGUILevel() : Progress.GUILevel(), round.score, next};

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
        daily::RecordScore(store, *_dailyDate, round.score);
        _dailyRoundOver = true;
        _shareLine = daily::ShareLine(*_dailyDate, round.score, round.highestBlock);
        engine::Clipboard::instance().Copy(ShareText());
    } else {
        if (copyReplayCode) engine::Clipboard::instance().Copy(replayCode());
        Progress.bestScore = std::max(Progress.bestScore, round.score);
        BankBest(store);
    }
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

void GameManager::SetMainBoardAside() {
    // The main board as it stands goes aside, to come back when the other board is over.
    Messenger<>::Broadcast(Message::OnGameSave);
    BankBest();
    _mainBoard = MainBoard{Progress.tiles, Progress.currentScore, Progress.score, Progress.Level, Progress.bestScore};
}

void GameManager::BringMainBoardBack() {
    if (_mainBoard) {
        Progress.tiles = std::move(_mainBoard->tiles);
        Progress.currentScore = _mainBoard->currentScore;
        Progress.score = _mainBoard->score;
        Progress.Level = _mainBoard->Level;
        Progress.bestScore = _mainBoard->bestScore;
    }
    _mainBoard.reset();
}

}  // namespace game
