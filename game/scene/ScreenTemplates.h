// The game's screen templates as a scene editor would have authored them: the tap-to-start
// screen, the in-play HUD and the two result screens, laid out once for a 1080 x 1920 portrait
// screen and scaled onto the display's safe area, whatever its shape. Each template is named
// after its screen type.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Display;
class Scene;
}

namespace game {

// Tutorial: the title and a large tap-to-start button (StartPanel).
engine::TemplatePtr MakeTutorialScreen();
// Gameplay: the level badge with its level-up clip, the score and the best score, the progress
// bar and the predicted bar (GameplayPanel).
engine::TemplatePtr MakeGameplayScreen();
// GameoverWin and GameoverLose: a short title, the level number, the round's score and the
// best score, and the next button (GameOverPanel).
engine::TemplatePtr MakeGameoverWinScreen();
engine::TemplatePtr MakeGameoverLoseScreen();
// Settings: a popup with a row per setting of the settings table, the clear-all question and
// a done button (SettingsPanel). The HUD and the tutorial screen carry the gear that opens it.
engine::TemplatePtr MakeSettingsScreen();
// Statistics: the player's figures and a chart of the latest rounds (StatisticsPanel),
// opened from the tutorial screen.
engine::TemplatePtr MakeStatisticsScreen();
// Daily: today's board and the thirty days before it, a page of rows at a time
// (DailyArchivePanel), opened by the start screen's daily button.
engine::TemplatePtr MakeDailyScreen();

// The screens above, in the order the screen list holds them.
std::vector<engine::TemplatePtr> MakeScreenTemplates();
// Makes them known under their names, where the assets configuration's screen list finds them.
void RegisterScreenTemplates();
// The same for that scene, whatever scene is active now.
void RegisterScreenTemplates(engine::Scene& scene);

// Texts and timing the templates carry.
namespace screen_text {
inline constexpr const char* kTitle = "WOBBLY TEN";
inline constexpr const char* kTapToStart = "TAP TO START";
inline constexpr const char* kWinTitle = "YOU WIN!";
inline constexpr const char* kLoseTitle = "NO MOVES";
inline constexpr const char* kNewBest = "NEW BEST";
inline constexpr const char* kNewBestName = "NewBest";
inline constexpr const char* kLevelCaption = "LEVEL";
inline constexpr const char* kNext = "NEXT";
inline constexpr const char* kRetry = "RETRY";
inline constexpr const char* kScoreCaption = "SCORE";
inline constexpr const char* kBestCaption = "BEST";
inline constexpr const char* kGear = "\u2699";
inline constexpr const char* kSettingsTitle = "SETTINGS";
inline constexpr const char* kDone = "DONE";
inline constexpr const char* kClearQuestion = "CLEAR ALL DATA?";
inline constexpr const char* kClearWarning = "Your progress, statistics and settings will be lost.";
inline constexpr const char* kClearYes = "CLEAR";
inline constexpr const char* kClearNo = "KEEP";
inline constexpr const char* kOk = "OK";
// Object names the driver finds buttons by.
inline constexpr const char* kSettingsButtonName = "SettingsButton";
inline constexpr const char* kSettingPrefix = "Setting_";
inline constexpr const char* kCloseName = "SettingsDone";
inline constexpr const char* kConfirmName = "ClearConfirm";
inline constexpr const char* kCancelName = "ClearCancel";
inline constexpr const char* kTransferDoneName = "TransferDone";
inline constexpr const char* kTransferNextName = "TransferNext";
inline constexpr const char* kGuideSkipName = "GuideSkip";
inline constexpr const char* kGuidePointer = "TAP";
inline constexpr const char* kDaily = "DAILY";
inline constexpr const char* kStatistics = "STATS";
inline constexpr const char* kStatisticsTitle = "STATISTICS";
inline constexpr const char* kClose = "CLOSE";
inline constexpr const char* kUndo = "UNDO";
inline constexpr const char* kMainGame = "MAIN";
inline constexpr const char* kMainGameName = "DailyMainGame";
inline constexpr const char* kShareName = "DailyShare";
inline constexpr const char* kCopyNoteName = "DailyCopyNote";
inline constexpr const char* kDayRowPrefix = "DayRow";
inline constexpr const char* kNewer = "NEWER";
inline constexpr const char* kOlder = "OLDER";
inline constexpr const char* kNewerName = "DailyNewer";
inline constexpr const char* kOlderName = "DailyOlder";
inline constexpr const char* kDailyCloseName = "DailyClose";
inline constexpr const char* kReplayBarName = "ReplayBar";
inline constexpr const char* kReplayPauseName = "ReplayPause";
inline constexpr const char* kReplayStepName = "ReplayStep";
inline constexpr const char* kReplaySpeedName = "ReplaySpeed";
}  // namespace screen_text

// The size of the screen the templates are laid out for, in layout units; the canvas scaler
// maps it onto the display's safe area.
inline constexpr engine::Vec2 kReferenceLayout{1080.0f, 1920.0f};
// The in-play HUD's band across the top of the safe area, in layout units: the board is
// framed below it.
inline constexpr float kHudBandHeight = 250.0f;
// A button's height in layout units, and the least size of a unit that keeps it at 48 dp, a
// finger's width, where the display knows its density. On a portrait phone 360 dp wide or more
// the floor never bites (1080 units span at most 3 units to a dp); held sideways it does, and
// the layouts close up to the height that leaves (at least 1300 units on any phone).
inline constexpr float kButtonHeight = 180.0f;
inline constexpr float kMinimumDpPerUnit = 48.0f / kButtonHeight;

// The start screen's buttons. Upright they fill a band across the foot of the safe area this
// tall; held sideways they stand in a block of this size at the right of the safe area, this
// far in from its edge, in the middle of the room below the HUD's band. While the start screen
// shows, the board is framed this far clear of them.
inline constexpr float kStartBandHeight = 60.0f + kButtonHeight + 30.0f + kButtonHeight;
inline constexpr engine::Vec2 kStartBlockSize{600.0f, kButtonHeight + 30.0f + kButtonHeight};
inline constexpr float kStartBlockInset = 60.0f;
inline constexpr float kStartClearance = 30.0f;
// Seconds the board takes to glide back to its place in play when the start screen closes:
// as long as the screen's fade.
inline constexpr float kStartScreenGlide = 0.3f;

// Where the start screen's buttons lie on that display, in pixels from its lower-left corner.
engine::Rect StartButtonsArea(const engine::Display& display);
// The part of the display the board keeps to while the start screen shows: the whole display
// less the side of it the buttons take, and the clearance.
engine::Rect ClearOfStartButtons(const engine::Display& display);

// The level-up clip: the badge swells and settles back.
inline constexpr float kLevelUpClipLength = 0.5f;

}  // namespace game
