// The result panel of the win and loss screens: the level number under its caption, the round's
// score and the best score, and the button to the next round.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

class GameManager;

class GameOverPanel : public engine::Component {
public:
    engine::Ref<engine::TextLabel> scoreTMP;
    // "LEVEL" over the level a lost round reached, "NEXT LEVEL" over the one a won round leads to.
    engine::Ref<engine::TextLabel> levelCaptionTMP;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::TextLabel> roundScoreTMP;
    engine::Ref<engine::TextLabel> bestScoreTMP;
    // The daily board's share line, in two lines (its date, then its result); empty otherwise.
    engine::Ref<engine::TextLabel> shareTitleTMP;
    engine::Ref<engine::TextLabel> shareResultTMP;
    // The daily round's try and streak: "DAILY STREAK 3 - BEST 5", or practice said as such.
    engine::Ref<engine::TextLabel> streakTMP;
    // Beside the next button on a daily result with a line to share; its caption says
    // "Copied" once the line is on the clipboard.
    engine::Ref<engine::Button> shareButton;
    // Over the buttons, once the line was handed to the clipboard: whether it took it. A caption
    // alone went unread, and it kept saying "Copied" where the browser had refused.
    engine::Ref<engine::GameObject> copyNote;
    engine::Ref<engine::TextLabel> copyNoteTMP;
    // A refusal must not read at a glance like the confirmation it replaces.
    engine::Color copiedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color refusedColor{1.0f, 0.5f, 0.5f, 1.0f};

    // The gold badge over the card when the round beat the best there was; hidden otherwise.
    engine::Ref<engine::GameObject> newBestBadge;
    // Under the figures of a lost main-game round: what happens to the score now.
    engine::Ref<engine::TextLabel> resetNoteTMP;

    static constexpr const char* kShareCaption = "SHARE";
    static constexpr const char* kScoreResetNote = "Your score starts again from 0";
    static constexpr const char* kCopiedCaption = "Copied";
    static constexpr const char* kSharedCaption = "Shared";
    static constexpr const char* kCopiedNote = "Copied to your clipboard";
    static constexpr const char* kNotCopiedNote = "Not copied: press {share} to try again";

    static std::string StreakLine(bool scored, std::int32_t current, std::int32_t best);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // What the last hand-over of the line to the clipboard came to, as far as is known yet.
    enum class CopyOutcome { None, Copied, Refused };

    void SetResultLevel(std::int32_t level, bool next);
    void ShowNewBest(bool shown);
    void ShowResetNote(bool lost);
    void ShowShareLine();
    void ShowDailyButtons(bool share);
    void Share();
    void ShowCopy(CopyOutcome outcome);
    static CopyOutcome LastCopyOutcome();
    void SetShareCaption(const char* text);

    // The game manager the next button was bound to, so the same binding is removed.
    engine::Ref<GameManager> _boundTo;
    CopyOutcome _copy = CopyOutcome::None;
    // The share sheet has the line and has not said it closed unshared.
    bool _sharing = false;
};

}  // namespace game
