// The in-play HUD: the level number, the bar of the score within the level, the predicted bar
// of where the running merge will bring it, and the level-up animation.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "game/locale/LocalizedText.h"

namespace game {

class GameplayPanel : public engine::Component {
public:
    engine::Ref<engine::TextLabel> levelTMP;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Image> predictedProgressBar;
    engine::Ref<engine::Animation> levelUpAnimation;
    // The running total, counting up with the bar, and the best total ever reached.
    engine::Ref<engine::TextLabel> scoreTMP;
    engine::Ref<engine::TextLabel> bestScoreTMP;

    // "OnSetScore": the score within the level and the level number shown.
    void UpdateProgress(std::int32_t porgressBarValue, std::int32_t level);
    // "OnPredictProgress": the total the board will have after the running merge.
    void UpdatePredictedBar(std::int32_t progress);
    void UpdateLevelValue(std::int32_t value);

    // Seconds the slider takes to reach a new score.
    static constexpr float kProgressTweenTime = 0.1f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void PlayLevelupAnimation(std::int32_t level);
    // Counts the score label from what it shows to total in step with the slider's tween.
    void CountScoreTo(std::int64_t total);
    void ShowScore(std::int64_t shown);
    void ShowPredicted(std::int64_t total);

    std::int32_t prevLevelValue = 0;
    std::int64_t _shownScore = 0;
    // The total the last "OnSetScore" carried, and the one the lighter bar stands for.
    std::int64_t _scoreTotal = 0;
    std::int64_t _predictedTotal = 0;
    std::int64_t _shownBest = 0;
    LanguageWatch _language;
    engine::Tween _scoreCount;
};

}  // namespace game
