// Finding the board's host: a stand-in placed in the scene, else the game manager's instance.
#include "game/board/BoardHost.h"

#include "engine/core/CachedFind.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {

// The game manager seen as the board's host; it keeps no state of its own.
class GameManagerHost final : public BoardHost {
public:
    PlayerProgress& Progress() override { return GameManager::instance().Progress; }
    rules::Board& Board() override { return GameManager::instance().Board; }
    bool useTwoSidedGravity() const override { return GameManager::instance().useTwoSidedGravity; }
    bool isGameplayStarted() const override { return GameManager::instance().isGameplayStarted; }
    bool TapAllowed(rules::Cell cell) const override { return GameManager::instance().TapAllowed(cell); }
    bool playsRecordedTaps() const override { return GameManager::instance().isReplayRound(); }
    void OnLevelDone(bool win) override { GameManager::instance().OnLevelDone(win); }
    void OnBoardReset(const rules::Board& laidOut) override { GameManager::instance().OnBoardReset(laidOut); }
    void OnMergeTap(rules::Cell tap) override { GameManager::instance().OnMergeTap(tap); }
};

}  // namespace

BoardHost* FindBoardHost(engine::Scene& scene) {
    // Kept between calls: a board of thousands of objects must not be searched on every one.
    if (BoardHost* standIn = engine::FindCached<BoardHost>(scene)) return standIn;
    // Stateless: it asks the current scene's game manager.
    static GameManagerHost gameManager;
    return &gameManager;
}

}  // namespace game
