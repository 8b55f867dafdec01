// Filling the daily screen's rows from the preference store and starting the board a row names.
#include "game/gui/DailyArchivePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/UIEvent.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"
#include "game/locale/Localization.h"

namespace game {

namespace {

// Only a scored try keeps its date this way: a practice round left is just practice again.
bool ScoredTryKept(engine::PreferenceStore& store, const std::string& date) {
    // The try may lie in either slot, so both are looked at; a practice round or another day's
    // round does not count.
    for (const KeptDailyRound::Slot slot : {KeptDailyRound::Slot::LastLeft, KeptDailyRound::Slot::ScoredTry})
        if (const std::optional<KeptDailyRound> kept = KeptDailyRound::Load(store, slot); kept && kept->scored && kept->date == date)
            return true;
    return false;
}

}  // namespace

std::vector<DailyArchivePanel::Day> DailyArchivePanel::Days(engine::PreferenceStore& store, const std::string& today) {
    std::vector<Day> days;
    // Without a valid date the list stays empty. Past this check the loop adds at least today, so
    // front() below has an entry to read.
    if (!daily::IsDate(today)) return days;
    std::string date = today;
    for (int i = 0; i < kDays && daily::IsDate(date); ++i, date = daily::PreviousDay(date))
        days.push_back({date, daily::ScoredResult(store, date), false});
    // Only today can be marked as kept, and only while it has no result, so the past days are not
    // searched for.
    if (!days.front().scored) days.front().scoredTryKept = ScoredTryKept(store, today);
    return days;
}

std::string DailyArchivePanel::ResultText(const Day& day, bool today) {
    // The order matters: a result hides a kept try, and a kept try hides the plain PLAY or
    // PRACTICE.
    if (day.scored)
        return Tr("{score} - block {block}",
                  {{"score", LocalNumber(day.scored->score)}, {"block", std::to_string(day.scored->highestBlock)}});
    if (day.scoredTryKept) return Tr("CONTINUE");
    return Tr(today ? "PLAY" : "PRACTICE");
}

int DailyArchivePanel::pageCount() const {
    // Counts as one row when there are none, so the division below does not divide by zero.
    const int perPage = std::max<int>(1, static_cast<int>(rows.size()));
    // Rounds up: 31 days on 7 rows give (31 + 6) / 7 = 5 pages. No days still give one page.
    return std::max(1, (static_cast<int>(_days.size()) + perPage - 1) / perPage);
}

std::vector<DailyArchivePanel::Day> DailyArchivePanel::DaysShown() const {
    std::vector<Day> shown;
    // With 7 rows, page 4 starts at day 28 and shows the three that remain of 31.
    const std::size_t first = static_cast<std::size_t>(_page) * rows.size();
    for (std::size_t i = first; i < _days.size() && i < first + rows.size(); ++i) shown.push_back(_days[i]);
    return shown;
}

void DailyArchivePanel::Start() {
    engine::PreferenceStore store;
    // Without a utcDate function the date is empty, and the panel then shows no days.
    _days = Days(store, GameManager::instance().utcDate ? GameManager::instance().utcDate() : std::string());
    // The listeners hold this reference and look the panel up at each press, so a press after it
    // is gone does nothing.
    const engine::Ref<DailyArchivePanel> self(*this);
    // Each listener keeps its row number, not a date. Play looks the day up on the page open at
    // the time, so turning pages needs no new listeners.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (engine::Button* button = rows[i].button.get())
            button->onClick.AddListener(engine::UIAction::Keyed("DailyArchivePanel.Play" + std::to_string(i), [self, i] {
                if (DailyArchivePanel* panel = self.get()) panel->Play(i);
            }));
    if (engine::Button* button = newerButton.get())
        button->onClick.AddListener(engine::UIAction::Keyed("DailyArchivePanel.Newer", [self] {
            if (DailyArchivePanel* panel = self.get()) panel->ShowPage(panel->page() - 1);
        }));
    if (engine::Button* button = olderButton.get())
        button->onClick.AddListener(engine::UIAction::Keyed("DailyArchivePanel.Older", [self] {
            if (DailyArchivePanel* panel = self.get()) panel->ShowPage(panel->page() + 1);
        }));
    if (engine::Button* button = closeButton.get())
        button->onClick.AddListener(engine::UIAction::Keyed(
            "DailyArchivePanel.Close", [] { GUIManager::instance().RemoveGUIScreen(GUIScreenType::Daily); }));
    // Comes after _days is filled, since the page count and the rows are worked out from it.
    ShowPage(0);
}

void DailyArchivePanel::ShowPage(int page) {
    // Keeps the page in range, so a step before the first page or past the last stays where it is.
    _page = std::clamp(page, 0, pageCount() - 1);
    const std::vector<Day> shown = DaysShown();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < shown.size();
        if (engine::Button* button = rows[i].button.get()) button->gameObject().SetActive(used);
        // An unused row is hidden and keeps its old texts; they are set again when a page next
        // uses it.
        if (!used) continue;
        // Days puts today at the head of the list, so it can only be the first row of the first
        // page.
        const bool today = _page == 0 && i == 0;
        if (engine::TextLabel* label = rows[i].dateTMP.get()) label->SetText(today ? Tr("{date}  TODAY", {{"date", shown[i].date}}) : shown[i].date);
        if (engine::TextLabel* label = rows[i].resultTMP.get()) label->SetText(ResultText(shown[i], today));
    }
    if (engine::Button* button = newerButton.get()) button->gameObject().SetActive(_page > 0);
    if (engine::Button* button = olderButton.get()) button->gameObject().SetActive(_page + 1 < pageCount());
    if (engine::TextLabel* label = pageTMP.get())
        label->SetText(std::to_string(_page + 1) + " / " + std::to_string(pageCount()));
}

void DailyArchivePanel::Play(std::size_t row) {
    const std::vector<Day> shown = DaysShown();
    if (row >= shown.size()) return;
    const std::string date = shown[row].date;
    // Nothing from here on reads the panel: the date is a local copy, so closing the screen first
    // cannot take it away.
    GUIManager::instance().RemoveGUIScreen(GUIScreenType::Daily);
    GameManager::instance().StartDailyOn(date);
}

}  // namespace game
