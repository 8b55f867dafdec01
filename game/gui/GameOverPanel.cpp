// The result number and the next button's binding to the game manager.
#include "game/gui/GameOverPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Clipboard.h"
#include "engine/services/ShareSheet.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "game/flow/GameManager.h"
#include "game/flow/DailyBoard.h"
#include "game/locale/Localization.h"

namespace game {

namespace {
constexpr const char* kBackToGame = "CONTINUE";
constexpr const char* kLevelCaption = "LEVEL";
constexpr const char* kNextLevelCaption = "NEXT LEVEL";
// The two buttons at a daily result's foot, in layout units from the middle.
constexpr float kDailyButtonOffset = 235.0f;
constexpr float kDailyButtonWidth = 440.0f;
}  // namespace

void GameOverPanel::OnEnable() {
    if (!nextBtn) return;
    GameManager& gm = GameManager::instance();
    nextBtn->onClick.AddListener(gm, &GameManager::StartLevel);
    _boundTo = gm;
}

void GameOverPanel::OnDisable() {
    // Only the manager bound at enabling: asking for the instance here could make an emergency one
    // while the scene is being torn down.
    if (nextBtn && _boundTo) nextBtn->onClick.RemoveListener(*_boundTo, &GameManager::StartLevel);
    _boundTo.reset();
}

void GameOverPanel::Start() {
    const GameManager& gm = GameManager::instance();
    const PlayerProgress& progress = gm.Progress;
    // From the round's end itself: a save on the frame the round ended (the web page saves at
    // the end of every turn) carries out a lost round's reset, and the record then reads 0.
    const GameManager::RoundEndFigures end =
        gm.lastRoundEnd().value_or(GameManager::RoundEndFigures{progress.GUILevel(), progress.TotalScore(), false, false});
    SetResultLevel(end.level, end.nextLevel);
    ShowNewBest(end.newBest);
    // A daily board's score is its own and a watched round is not the player's: neither resets anything.
    ShowResetNote(gm.GameState() == GameState::GameOverLose && !gm.isDailyRound() && !gm.isReplayRound());
    const std::int32_t total = end.score;
    if (engine::TextLabel* label = roundScoreTMP.get()) label->SetText(LocalNumber(total));
    if (engine::TextLabel* label = bestScoreTMP.get()) label->SetText(LocalNumber(std::max(progress.bestScore, total)));
    ShowShareLine();
}

void GameOverPanel::ShowShareLine() {
    const GameManager& gm = GameManager::instance();
    const std::string line = gm.isDailyRound() ? gm.shareLine() : std::string();
    // Split after the title, so that each half fits a phone's width; a line made in another
    // language than the one spoken now shows whole.
    const std::string title = daily::ShareTitle(gm.dailyDate()) + " ";
    const bool split = line.rfind(title, 0) == 0;
    if (engine::TextLabel* label = shareTitleTMP.get()) label->SetText(split ? title.substr(0, title.size() - 1) : line);
    if (engine::TextLabel* label = shareResultTMP.get()) label->SetText(split ? line.substr(title.size()) : std::string());
    if (!gm.isDailyRound()) return;
    // The daily board has no next round: the button leads back to the main game.
    if (nextBtn)
        if (auto* caption = nextBtn->gameObject().GetComponentInChildren<engine::TextLabel>()) caption->SetText(Tr(kBackToGame));
    const daily::Streak streak = gm.DailyStreak();
    if (engine::TextLabel* label = streakTMP.get()) label->SetText(StreakLine(gm.isScoredTry(), streak.current, streak.best));
    ShowDailyButtons(!line.empty());
    // The scored try's line went to the clipboard as the round ended, with its replay link
    // where the front end gives one; practice copies only on a press.
    const bool copiedAtEnd = !line.empty() && gm.isScoredTry() && engine::Clipboard::instance().lastCopied() == gm.ShareText();
    ShowCopy(copiedAtEnd ? LastCopyOutcome() : CopyOutcome::None);
}

// A browser answers a copy some frames later, and may refuse it then.
void GameOverPanel::Update() {
    if (_copy == CopyOutcome::Copied && LastCopyOutcome() == CopyOutcome::Refused) ShowCopy(CopyOutcome::Refused);
    // So does a share sheet that closes without sharing: the button offers it again.
    if (_sharing && engine::ShareSheet::instance().notShared()) {
        _sharing = false;
        SetShareCaption(kShareCaption);
    }
}

GameOverPanel::CopyOutcome GameOverPanel::LastCopyOutcome() {
    return engine::Clipboard::instance().copyFailed() ? CopyOutcome::Refused : CopyOutcome::Copied;
}

std::string GameOverPanel::StreakLine(bool scored, std::int32_t current, std::int32_t best) {
    const std::string streak =
        Tr("DAILY STREAK {current} - BEST {best}", {{"current", std::to_string(current)}, {"best", std::to_string(best)}});
    return scored ? streak : Tr("PRACTICE, NOT SCORED - {streak}", {{"streak", streak}});
}

// Next and share side by side at the foot, each half the room the next button had alone.
void GameOverPanel::ShowDailyButtons(bool share) {
    engine::Button* button = shareButton.get();
    if (!button || !share) return;
    button->gameObject().SetActive(true);
    const engine::Ref<GameOverPanel> self(*this);
    button->onClick.AddListener(engine::UIAction::Keyed("GameOverPanel.Share", [self] {
        if (GameOverPanel* panel = self.get()) panel->Share();
    }));
    if (!nextBtn) return;
    if (auto* rt = nextBtn->gameObject().GetComponent<engine::RectTransform>()) {
        rt->anchoredPosition.x = -kDailyButtonOffset;
        rt->sizeDelta.x = kDailyButtonWidth;
    }
}

// The platform's share sheet where there is one, else the clipboard; the line stays on the
// screen above for a player to copy by hand where neither works.
void GameOverPanel::Share() {
    const std::string& line = GameManager::instance().shareLine();
    if (line.empty()) return;
    if (engine::ShareSheet::instance().Share(line)) {
        ShowCopy(CopyOutcome::None);
        SetShareCaption(kSharedCaption);
        _sharing = true;
        return;
    }
    // The share sheet takes the page's address beside the line; a copy carries the replay link.
    engine::Clipboard::instance().Copy(GameManager::instance().ShareText());
    ShowCopy(LastCopyOutcome());
}

// A refused copy gives the button back its SHARE: a press is a gesture, which a browser that
// would not copy at the round's end lets copy.
void GameOverPanel::ShowCopy(CopyOutcome outcome) {
    _copy = outcome;
    _sharing = false;
    SetShareCaption(outcome == CopyOutcome::Copied ? kCopiedCaption : kShareCaption);
    if (engine::GameObject* note = copyNote.get()) note->SetActive(outcome != CopyOutcome::None);
    engine::TextLabel* label = copyNoteTMP.get();
    if (!label) return;
    label->color = outcome == CopyOutcome::Refused ? refusedColor : copiedColor;
    if (outcome == CopyOutcome::Copied) label->SetText(Tr(kCopiedNote));
    else if (outcome == CopyOutcome::Refused) label->SetText(Tr(kNotCopiedNote, {{"share", Tr(kShareCaption)}}));
    else label->SetText(std::string());
}

void GameOverPanel::SetShareCaption(const char* text) {
    if (engine::Button* button = shareButton.get())
        if (auto* caption = button->gameObject().GetComponentInChildren<engine::TextLabel>()) caption->SetText(Tr(text));
}

void GameOverPanel::ShowNewBest(bool shown) {
    if (engine::GameObject* badge = newBestBadge.get()) badge->SetActive(shown);
}

void GameOverPanel::ShowResetNote(bool lost) {
    if (engine::TextLabel* label = resetNoteTMP.get()) label->SetText(lost ? Tr(kScoreResetNote) : "");
}

void GameOverPanel::SetResultLevel(std::int32_t level, bool next) {
    if (engine::TextLabel* label = scoreTMP.get()) label->SetText(std::to_string(level));
    if (engine::TextLabel* label = levelCaptionTMP.get()) label->SetText(Tr(next ? kNextLevelCaption : kLevelCaption));
}

}  // namespace game
