// The names of the game's events. Names without a sender or listener are kept as declared.
#pragma once

namespace game {

struct Message {
    // (GameState newGameState, GameState previousGameState)
    static constexpr const char* PreGameStateChange = "PreGameStateChange";
    static constexpr const char* PostGameStateChange = "PostGameStateChange";
    // (bool lock); nobody listens.
    static constexpr const char* LockInput = "OnLockInput";
    // no arguments
    static constexpr const char* OnGameSave = "OnGameSave";
    // (Tile tapped tile)
    static constexpr const char* OnBlocksMerge = "OnBlocksMerge";
    // (int score within the level, int level shown)
    static constexpr const char* OnSetScore = "OnSetScore";
    // no arguments
    static constexpr const char* OnGridReset = "OnGridReset";
    // (int total score the board will have after the running merge)
    static constexpr const char* OnPredictProgress = "OnPredictProgress";
    // (Tile tapped tile, int points the merge brought, int blocks in its group), as its value rises
    static constexpr const char* OnMergeLanded = "OnMergeLanded";

    static constexpr const char* GUIPanelChange = "GUIPanelChange";
    static constexpr const char* OnDisableInput = "OnDisableInput";
    static constexpr const char* OnBoardCreated = "OnBoardCreated";
    static constexpr const char* OnBoardReadyForInput = "OnBoardReadyForInput";
    static constexpr const char* OnBoardSlotSelected = "OnBoardSlotSelected";
    static constexpr const char* OnDeselectAllBoardSlots = "OnDeselectAllBoardSlots";
    static constexpr const char* OnNodesRemoved = "OnNodesRemoved";
    static constexpr const char* OnSpecialGlassFillAnimDone = "OnSpecialGlassFillAnimDone";
    static constexpr const char* OnLevelDone = "OnLevelDone";
    static constexpr const char* OnShakeDetected = "OnShakeDetected";
    static constexpr const char* OnPerfectInput = "OnPerfectInput";
    static constexpr const char* OnSpecialGlassesAnimationDone = "OnSpecialGlassesAnimationDone";
    static constexpr const char* OnReshuffle = "OnReshuffle";
    static constexpr const char* OnSpendCoins = "OnSpendCoins";
};

}  // namespace game
