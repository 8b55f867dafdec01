// The daily screen: today's board first, then the boards of the days before it, a page of rows
// at a time, each with the day's scored result where the player has one. A past day plays as
// practice; today's plays as the scored try until it has one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/KeptDailyRound.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class DailyArchivePanel : public engine::Component {
public:
    // Today and the thirty days before it.
    static constexpr int kDays = 31;

    struct Row {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::TextLabel> dateTMP;
        engine::Ref<engine::TextLabel> resultTMP;
    };
    std::vector<Row> rows;
    engine::Ref<engine::Button> newerButton;
    engine::Ref<engine::Button> olderButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::TextLabel> pageTMP;

    struct Day {
        std::string date;
        std::optional<daily::DayResult> scored;
        // The day's scored try waits half-played: pressing the row goes on with it.
        bool scoredTryKept = false;
    };
    // Newest first, today at the head.
    static std::vector<Day> Days(engine::PreferenceStore& store, const std::string& today);
    // What a row shows on its right: the scored result, or what pressing it gives (CONTINUE
    // for a scored try left half-played).
    static std::string ResultText(const Day& day, bool today);

    int page() const { return _page; }
    int pageCount() const;
    // The days the open page shows, top to bottom.
    const std::vector<Day>& days() const { return _days; }
    std::vector<Day> DaysShown() const;

protected:
    void Start() override;

private:
    void ShowPage(int page);
    void Play(std::size_t row);

    std::vector<Day> _days;
    int _page = 0;
};

}  // namespace game
