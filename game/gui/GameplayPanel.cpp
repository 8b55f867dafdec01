// The HUD's bars, level label and level-up animation.
#include "game/gui/GameplayPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UITweens.h"
#include "game/config/GameplayConfiguration.h"
#include "game/events/Handler.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/GameManager.h"
#include "game/rules/Levels.h"
#include "game/locale/Localization.h"

namespace game {

namespace {

std::int32_t ScorePerLevel() { return GameplayConfiguration::instance().scorePerLevel; }

// The bars divide by the level size; a bad one must not stop the HUD.
bool UsableLevelSize(std::int32_t scorePerLevel) {
    if (scorePerLevel > 0) return true;
    engine::Log::Error("HUD bars not moved: scorePerLevel is " + std::to_string(scorePerLevel) + ", not above 0");
    return false;
}

}  // namespace

void GameplayPanel::OnEnable() {
    Messenger<std::int32_t>::AddListener(Message::OnPredictProgress, Bind(this, &GameplayPanel::UpdatePredictedBar));
    Messenger<std::int32_t, std::int32_t>::AddListener(Message::OnSetScore, Bind(this, &GameplayPanel::UpdateProgress));
}

void GameplayPanel::OnDisable() {
    Messenger<std::int32_t>::RemoveListener(Message::OnPredictProgress, Bind(this, &GameplayPanel::UpdatePredictedBar));
    Messenger<std::int32_t, std::int32_t>::RemoveListener(Message::OnSetScore,
                                                          Bind(this, &GameplayPanel::UpdateProgress));
}

void GameplayPanel::Start() {
    // The shown level number, as every later "OnSetScore" carries it, so a new HUD writes the
    // same number and later events animate only real level changes.
    const PlayerProgress& progress = GameManager::instance().Progress;
    // The stored numbers show at once; only later scores count up.
    _shownBest = progress.bestScore;
    if (const std::int32_t scorePerLevel = ScorePerLevel(); scorePerLevel > 0)
        _shownScore = progress.TotalScore(scorePerLevel);
    ShowScore(_shownScore);
    UpdateProgress(progress.score, progress.GUILevel());
}

void GameplayPanel::UpdateProgress(std::int32_t porgressBarValue, std::int32_t level) {
    const std::int32_t scorePerLevel = ScorePerLevel();
    if (engine::Slider* slider = progressBar.get(); slider && UsableLevelSize(scorePerLevel))
        engine::SliderValueTo(*slider, static_cast<float>(porgressBarValue) / static_cast<float>(scorePerLevel),
                              kProgressTweenTime);
    if (scorePerLevel > 0) {
        const std::int64_t total = std::int64_t(level - 1) * scorePerLevel + porgressBarValue;
        // A score that goes back (an undo, a new round) or past the prediction leaves no
        // prediction standing: the lighter bar ends where the progress does.
        if (total < _scoreTotal || total > _predictedTotal) ShowPredicted(total);
        _scoreTotal = total;
        CountScoreTo(total);
    }
    if (level != prevLevelValue) {
        prevLevelValue = level;
        PlayLevelupAnimation(level);
    }
}

void GameplayPanel::CountScoreTo(std::int64_t total) {
    _scoreCount.Kill();
    const std::int64_t from = _shownScore;
    if (from == total) {
        ShowScore(total);
        return;
    }
    // The slider's tween has the same length and the service's default ease, so both move as one.
    _scoreCount = engine::TweensOf(scene())
                      .Virtual(0.0f, 1.0f, kProgressTweenTime,
                               [this, from, total](float t) {
                                   ShowScore(from + std::int64_t(std::llround(double(total - from) * double(t))));
                               })
                      .SetTarget(lifeToken());
}

void GameplayPanel::ShowScore(std::int64_t shown) {
    _shownScore = shown;
    _shownBest = std::max(_shownBest, shown);
    if (engine::TextLabel* label = scoreTMP.get()) label->SetText(LocalNumber(shown));
    if (engine::TextLabel* label = bestScoreTMP.get()) label->SetText(LocalNumber(_shownBest));
}

// The numbers are written the new language's way while the settings popup is over the HUD.
void GameplayPanel::Update() {
    if (_language.Changed()) ShowScore(_shownScore);
}

void GameplayPanel::UpdatePredictedBar(std::int32_t progress) { ShowPredicted(progress); }

void GameplayPanel::ShowPredicted(std::int64_t total) {
    _predictedTotal = total;
    const std::int32_t scorePerLevel = ScorePerLevel();
    engine::Image* image = predictedProgressBar.get();
    if (!image || !UsableLevelSize(scorePerLevel)) return;
    // Scores are 32-bit in the record; the wider total only serves the counting up.
    const std::int32_t within = rules::SplitScore(static_cast<std::int32_t>(total), scorePerLevel).score;
    image->SetFillAmount(static_cast<float>(within) / static_cast<float>(scorePerLevel));
}

void GameplayPanel::PlayLevelupAnimation(std::int32_t level) {
    // The pop announces the new number, so it reads that number from its first frame.
    UpdateLevelValue(level);
    if (engine::Animation* animation = levelUpAnimation.get()) animation->Play();
}

void GameplayPanel::UpdateLevelValue(std::int32_t value) {
    if (engine::TextLabel* label = levelTMP.get()) label->SetText(std::to_string(value));
}

}  // namespace game
