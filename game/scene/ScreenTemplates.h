// The game's screen templates as a scene editor would have authored them: the tap-to-start
// screen, the in-play HUD and the two result screens, laid out for a portrait phone inside
// the display's safe area. Each template is named after its screen type.
#pragma once

#include <vector>

#include "engine/core/Template.h"

namespace engine {
class Scene;
}

namespace game {

// Tutorial: the title and a large tap-to-start button (StartPanel).
engine::TemplatePtr MakeTutorialScreen();
// Gameplay: the level badge with its level-up clip, the progress bar and the predicted bar
// (GameplayPanel).
engine::TemplatePtr MakeGameplayScreen();
// GameoverWin and GameoverLose: a short title, the number and the next button (GameOverPanel).
engine::TemplatePtr MakeGameoverWinScreen();
engine::TemplatePtr MakeGameoverLoseScreen();
// Settings: a popup with a row per setting of the settings table, the clear-all question and
// a done button (SettingsPanel). The HUD and the tutorial screen carry the gear that opens it.
engine::TemplatePtr MakeSettingsScreen();
// Statistics: the player's figures and a chart of the latest rounds (StatisticsPanel),
// opened from the tutorial screen.
engine::TemplatePtr MakeStatisticsScreen();

// The five above, in the order the screen list holds them.
std::vector<engine::TemplatePtr> MakeScreenTemplates();
// Makes them known under their names, where the assets configuration's screen list finds them.
void RegisterScreenTemplates();
// The same, and also among the scene's own templates.
void RegisterScreenTemplates(engine::Scene& scene);

// Texts and timing the templates carry.
namespace screen_text {
inline constexpr const char* kTitle = "WOBBLY TEN";
inline constexpr const char* kTapToStart = "TAP TO START";
inline constexpr const char* kWinTitle = "YOU WIN!";
inline constexpr const char* kLoseTitle = "NO MOVES";
inline constexpr const char* kLevelCaption = "LEVEL";
inline constexpr const char* kNext = "NEXT";
inline constexpr const char* kRetry = "RETRY";
inline constexpr const char* kGear = "\u2699";
inline constexpr const char* kSettingsTitle = "SETTINGS";
inline constexpr const char* kDone = "DONE";
inline constexpr const char* kClearQuestion = "CLEAR ALL DATA?";
inline constexpr const char* kClearWarning = "Your level, score, board and settings will be lost.";
inline constexpr const char* kClearYes = "CLEAR";
inline constexpr const char* kClearNo = "KEEP";
// Object names the driver finds buttons by.
inline constexpr const char* kSettingsButtonName = "SettingsButton";
inline constexpr const char* kSettingPrefix = "Setting_";
inline constexpr const char* kCloseName = "SettingsDone";
inline constexpr const char* kConfirmName = "ClearConfirm";
inline constexpr const char* kCancelName = "ClearCancel";
inline constexpr const char* kDaily = "DAILY";
inline constexpr const char* kStatistics = "STATS";
inline constexpr const char* kStatisticsTitle = "STATISTICS";
inline constexpr const char* kClose = "CLOSE";
inline constexpr const char* kUndo = "UNDO";
}  // namespace screen_text

// The level-up clip: the badge swells and settles back.
inline constexpr float kLevelUpClipLength = 0.5f;

}  // namespace game
