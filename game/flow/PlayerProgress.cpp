// The player record's score rule: the running total splits into a level and a score within it.
#include "game/flow/PlayerProgress.h"

#include <string>

#include "engine/core/Log.h"
#include "game/events/Message.h"
#include "game/config/GameplayConfiguration.h"
#include "game/events/Messenger.h"

namespace game {

void PlayerProgress::SetScore(std::int32_t newScore) {
    SetScore(newScore, GameplayConfiguration::instance().scorePerLevel);
}

void PlayerProgress::SetScore(std::int32_t newScore, std::int32_t scorePerLevel) {
    // The configuration refuses such a level size at load; dividing by it would crash the game.
    if (scorePerLevel <= 0) {
        engine::Log::Error("Score not set: scorePerLevel is " + std::to_string(scorePerLevel) + ", not above 0");
        return;
    }
    score = newScore % scorePerLevel;
    Level = (newScore - score) / scorePerLevel;
    Messenger<int, int>::Broadcast(Message::OnSetScore, score, GUILevel());
}

void PlayerProgress::SetBestScore(std::int32_t newScore) {
    if (newScore > score) score = newScore;
}

}  // namespace game
