// The statistics screen: the player's figures, a bar chart of the highest block of each of the
// latest rounds, and the button that closes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include "game/flow/DailyBoard.h"

namespace game {

struct Statistics;

class StatisticsPanel : public engine::Component {
public:
    // In the order of StatisticsRows().
    std::vector<engine::Ref<engine::TextLabel>> valueLabels;
    // One bar per round the chart can show, oldest on the left.
    std::vector<engine::Ref<engine::Image>> bars;
    engine::Ref<engine::Button> closeButton;

    // The names of the rows, top to bottom.
    static const std::vector<const char*>& StatisticsRows();
    // The rows' values as the screen writes them.
    static std::vector<std::string> RowValues(const Statistics& stats, const daily::Streak& dailyStreak = {});

    // The finished rounds' figures with the round on the board counted in: its score so far
    // and its highest block, as the player sees them behind the screen.
    static Statistics WithRoundInPlay(Statistics stats, std::int32_t roundScore, std::int32_t highestBlock);

    void Show(const Statistics& stats, const daily::Streak& dailyStreak = {});

protected:
    void Start() override;
};

}  // namespace game
