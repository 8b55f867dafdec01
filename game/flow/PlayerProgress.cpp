// The player record's score: the rules split its running total into a level and a score within it.
#include "game/flow/PlayerProgress.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/events/Message.h"
#include "game/config/GameplayConfiguration.h"
#include "game/events/Messenger.h"
#include "game/rules/Levels.h"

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
    const rules::LevelSplit split = rules::SplitScore(newScore, scorePerLevel);
    score = split.score;
    Level = split.level;
    if (newScore > bestScore) bestScore = newScore;
    Messenger<int, int>::Broadcast(Message::OnSetScore, score, GUILevel());
}

std::int32_t PlayerProgress::TotalScore() const { return TotalScore(GameplayConfiguration::instance().scorePerLevel); }

std::int32_t PlayerProgress::TotalScore(std::int32_t scorePerLevel) const {
    return rules::TotalScore(rules::LevelSplit{Level, score}, scorePerLevel);
}

void PlayerProgress::SetBestScore(std::int32_t newScore) {
    if (newScore > score) score = newScore;
}

}  // namespace game
