// The game's state machine and the owner of the player record: it starts the game and every
// round, opens and closes the main screens, reports rounds, and saves on pause and quit.
#pragma once

#include <string>
#include <string_view>

#include "engine/io/DataFolder.h"
#include "engine/task/Task.h"
#include "game/config/SingletonBehaviour.h"
#include "game/flow/GameState.h"
#include "game/flow/PlayerProgress.h"

namespace game {

class GameManager : public SingletonBehaviour<GameManager> {
public:
    static constexpr std::string_view kTypeName = "GameManager";
    static constexpr int kTargetFrameRate = 60;

    // The record of this run, read from the progress file at creation.
    PlayerProgress Progress;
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


    // The folder of the progress file (the persistent data folder); for tests and front ends.
    static void SetDataFolder(const std::string& folder) { engine::DataFolder::Set(folder); }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void SaveForExit();
    bool RoundEndedDuringReset(int finishedRoundsBefore) const;

    game::GameState _previousGameState = game::GameState::SplashScreen;
    game::GameState _gameState = game::GameState::SplashScreen;
    // False when the progress file could not be read: it is then never written over.
    bool _canSave = true;
    // A second game manager: it removes itself and does nothing else.
    bool _isDuplicate = false;
    // Round-end tasks started so far, so that a start task sees a round end inside its reset.
    int _finishedRounds = 0;
};

}  // namespace game
