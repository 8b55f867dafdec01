// The hook for an analytics service: it registers itself once; its event calls are empty
// places to report from.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneRef.h"

namespace game {

class GameAnalyticsManager : public engine::Component {
public:
    // The first one made; later ones remove themselves (their objects stay).
    static inline engine::SceneRef<GameAnalyticsManager> instance;

    void GameStartEvent() {}
    void GameEndEvent() {}
    void LevelStartEvent(std::int32_t /*level*/) {}
    void LevelCompleteEvent(std::int32_t /*level*/, std::int32_t /*stars*/) {}
    void LevelFailedEvent(std::int32_t /*level*/) {}
    void StageStartEvent(std::int32_t /*level*/, const std::string& /*stage*/, const std::string& /*tower*/) {}
    void StageCompleteEvent(std::int32_t /*level*/, const std::string& /*stage*/, const std::string& /*tower*/,
                            bool /*perfect*/) {}
    void StageFailedEvent(std::int32_t /*level*/, const std::string& /*stage*/, const std::string& /*tower*/) {}

    void OnApplicationPause(bool /*paused*/) override {}

protected:
    void Awake() override;
};

}  // namespace game
