// States, the start, round and round-end tasks, and saving on pause and quit.
#include "game/flow/GameManager.h"

#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/DateTime.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/flow/QuitClock.h"
#include "game/gui/GUIManager.h"

namespace game {

namespace {

GUIManager& Screens() { return GUIManager::instance(); }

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
    Screens().GetGUIScreen(GUIScreenType::Tutorial, true);
    StartGame();
}

void GameManager::SetGameState(game::GameState value) {
    _previousGameState = _gameState;
    Messenger<game::GameState, game::GameState>::Broadcast(Message::PreGameStateChange, value, _previousGameState);
    _gameState = value;
    Messenger<game::GameState, game::GameState>::Broadcast(Message::PostGameStateChange, value, _previousGameState);
}

void GameManager::HideTutorial() {
    isGameplayStarted = true;
    Screens().RemoveGUIScreen(GUIScreenType::Tutorial);
    Screens().GetGUIScreen(GUIScreenType::Gameplay, true);
}

void GameManager::StartGame() { engine::StartTask(*this, StartGameEnumerator()); }

void GameManager::StartLevel() { engine::StartTask(*this, StartLevelCoroutine()); }

void GameManager::StartNextLevel() {
    Progress.Level = SaturatingAdd(Progress.Level, 1);
    StartLevel();
}

void GameManager::OnLevelDone(bool win) { engine::StartTask(*this, LevelDoneCoroutine(win)); }

bool GameManager::ResetBoardForRound() {
    const int finishedRounds = _finishedRounds;
    Messenger<>::Broadcast(Message::OnGridReset);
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
    SetGameState(game::GameState::Gameplay);
    Progress.globalLevelDoneCount = SaturatingAdd(Progress.globalLevelDoneCount, 1);
    engine::PublisherAnalytics::instance().GameStarted();
}

engine::Task GameManager::StartLevelCoroutine() {
    Screens().RemoveGUIScreen(GUIScreenType::GameoverWin);
    Screens().RemoveGUIScreen(GUIScreenType::GameoverLose);
    if (!ResetBoardForRound()) co_return;
    SetGameState(game::GameState::PreGameplay);
    co_await engine::NextFrame{};
    SetGameState(game::GameState::Gameplay);
    Screens().GetGUIScreen(GUIScreenType::Gameplay, true);
    Progress.globalLevelDoneCount = SaturatingAdd(Progress.globalLevelDoneCount, 1);
    engine::PublisherAnalytics::instance().GameStarted();
}

bool GameManager::RoundEndedDuringReset(int finishedRoundsBefore) const {
    // A saved board that comes back full and dead loses inside the reset; that round's end
    // stands, and the start must not carry the state on to Gameplay under the lose screen.
    return _finishedRounds != finishedRoundsBefore;
}

engine::Task GameManager::LevelDoneCoroutine(bool win) {
    ++_finishedRounds;
    OnPostGameplay();
    if (win) {
        SetGameState(game::GameState::GameOverWin);
        Screens().GetGUIScreen(GUIScreenType::GameoverWin, true);
    } else {
        SetGameState(game::GameState::GameOverLose);
        Screens().GetGUIScreen(GUIScreenType::GameoverLose, true);
    }
    engine::PublisherAnalytics::instance().GameFinished(win, static_cast<float>(Progress.Level));
    co_await engine::NextFrame{};
}

void GameManager::OnPostGameplay() {
    SetGameState(game::GameState::PostGameplay);
    Screens().RemoveGUIScreen(GUIScreenType::Gameplay);
}

void GameManager::UpdateProgress() {
    if (!_canSave) {
        engine::Log::Error("Progress not saved: the progress file could not be read at start.");
        return;
    }
    PlayerProgressHelper::SavePlayerProgress(Progress);
}

void GameManager::OnQuitTimeSave() { Progress.appQuitTime = LocalMinutesSinceYearOneNow(); }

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
