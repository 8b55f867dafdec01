// Filling the statistics screen from the preference store.
#include "game/gui/StatisticsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "game/config/GameplayConfiguration.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/GameManager.h"
#include "game/flow/Statistics.h"
#include "game/gui/GUIManager.h"
#include "game/locale/Localization.h"

namespace game {

namespace {

// A bar's full height stands for the winning block.
constexpr float kChartTop = 10.0f;
// The gap at each side of a bar, as a share of its slot.
constexpr float kBarGap = 0.15f;

}  // namespace

const std::vector<const char*>& StatisticsPanel::StatisticsRows() {
    // "Best round": one round's score, the daily board's too, where the HUD's BEST is the main
    // game's highest running total.
    static const std::vector<const char*> rows{"Rounds played", "Rounds won",  "Win rate",    "Best round",
                                               "Highest block", "Win streak",  "Best streak", "Daily boards",
                                               "Daily streak",  "Best daily streak"};
    return rows;
}

std::vector<std::string> StatisticsPanel::RowValues(const Statistics& s, const daily::Streak& dailyStreak) {
    const long percent = std::lround(s.WinRate() * 100.0);
    return {std::to_string(s.roundsPlayed),   std::to_string(s.roundsWon),     Tr("{percent}%", {{"percent", std::to_string(percent)}}),
            LocalNumber(s.bestScore),        std::to_string(s.highestBlock),  std::to_string(s.currentStreak),
            std::to_string(s.bestStreak),     std::to_string(s.dailyPlayed),   std::to_string(dailyStreak.current),
            std::to_string(dailyStreak.best)};
}

Statistics StatisticsPanel::WithRoundInPlay(Statistics stats, std::int32_t roundScore, std::int32_t highestBlock) {
    stats.bestScore = std::max(stats.bestScore, roundScore);
    stats.highestBlock = std::max(stats.highestBlock, highestBlock);
    return stats;
}

void StatisticsPanel::Start() {
    if (closeButton)
        closeButton->onClick.AddListener(engine::UIAction::Keyed(
            "StatisticsPanel.Close", [] { GUIManager::instance().RemoveGUIScreen(GUIScreenType::Statistics); }));
    const GameManager& gm = GameManager::instance();
    Show(WithRoundInPlay(Statistics::Load(engine::PreferenceStore()), gm.Progress.currentScore, gm.HighestBlock()),
         gm.DailyStreak());
}

void StatisticsPanel::Show(const Statistics& stats, const daily::Streak& dailyStreak) {
    const std::vector<std::string> values = RowValues(stats, dailyStreak);
    for (std::size_t i = 0; i < valueLabels.size() && i < values.size(); ++i)
        if (engine::TextLabel* label = valueLabels[i].get()) label->SetText(values[i]);

    // The rounds there are share the chart's width, so a few rounds are a few broad bars
    // rather than hairlines at the left of room kept for fifty.
    const std::vector<std::int32_t>& recent = stats.recentHighest;
    const std::size_t slots = std::clamp<std::size_t>(recent.size(), 1, std::max<std::size_t>(bars.size(), 1));
    const float width = 1.0f / static_cast<float>(slots);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        engine::Image* bar = bars[i].get();
        if (!bar) continue;
        const bool shown = i < recent.size();
        bar->gameObject().SetActive(shown);
        if (!shown) continue;
        const std::int32_t highest = recent[i];
        if (auto* rect = bar->gameObject().GetComponent<engine::RectTransform>()) {
            const float x = width * static_cast<float>(i);
            rect->anchorMin.x = x + width * kBarGap;
            rect->anchorMax.x = x + width * (1.0f - kBarGap);
            rect->anchorMax.y = std::clamp(static_cast<float>(highest) / kChartTop, 0.04f, 1.0f);
        }
        bar->color = GameplayConfiguration::instance().BlockColor(std::max(1, highest));
    }
}

}  // namespace game
