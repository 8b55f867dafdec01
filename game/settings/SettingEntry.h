// One line of the settings screen: what it is called, what it shows, which choices it cycles
// through and where its choice is kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/settings/SystemPreferences.h"

namespace game {

class PlayerProgress;

struct SettingEntry {
    enum class Kind {
        // OFF / ON; the driver and the state line see a bool.
        Switch,
        // One of several named choices, cycled by a press; the state line sees the choice's name.
        Choice,
        // A button that does something once (clearing all data), kept nowhere.
        Action,
    };

    // The driver's word (`toggle NAME`), the state line's key and the preference key's tail.
    std::string name;
    // The caption on the screen.
    std::string label;
    Kind kind = Kind::Switch;
    // The captions of the choices, in the order a press cycles them, in English (the screen
    // shows their translations). A choice is stored and reported by its caption in lower case.
    std::vector<std::string> choices;
    // Where not empty, what the screen shows for each choice instead, in no translation.
    std::vector<std::string> shownChoices;
    int defaultChoice = 0;
    // The switches the player record has always carried live there (and so in the progress
    // file); every other entry lives in the preference store.
    bool PlayerProgress::*recordSwitch = nullptr;
    // A switch never set is on while any of these switches is, instead of taking defaultChoice.
    std::vector<std::string> defaultFrom;
    // A preference never set follows this wish of the system instead (on where it is asked).
    bool SystemPreferences::*systemDefault = nullptr;
    // A choice never set that the system's wishes pick among several (the language).
    int (*systemChoice)(const SystemPreferences&) = nullptr;
    // A switch drawn in one row with the switch after it, each its own button that shows its
    // caption and its choice: the popup has no room for a line more on a phone.
    bool sharesRow = false;
};

// The settings screen's lines, top to bottom; the screen, the driver and the state line are
// all built from this table. Adding a setting is one line here:
//   SettingSwitch("undo", "UNDO", false),
//   SettingChoice("difficulty", "DIFFICULTY", {"EASY", "NORMAL", "HARD"}, 1),
// and the game reads it with SettingsManager::Current("undo") / SettingsManager::IsOn("undo").
// A setting whose change must take effect at once beyond being read later also gets a case in
// SettingsManager::Apply.
const std::vector<SettingEntry>& SettingEntries();
// The entry of that name, or nullptr.
const SettingEntry* FindSettingEntry(std::string_view name);

SettingEntry SettingSwitch(std::string name, std::string label, bool on);
SettingEntry SettingChoice(std::string name, std::string label, std::vector<std::string> choices, int defaultChoice);
SettingEntry SettingAction(std::string name, std::string label);

// The names of the entries the game itself reacts to.
namespace setting {
inline constexpr const char* kSoundEffects = "sfx";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kHaptics = "haptics";
inline constexpr const char* kNumbers = "numbers";
inline constexpr const char* kColorBlind = "colorblind";
inline constexpr const char* kHighContrast = "contrast";
inline constexpr const char* kSpeed = "speed";
inline constexpr const char* kReducedMotion = "motion";
inline constexpr const char* kHint = "hint";
inline constexpr const char* kUndo = "undo";
// Its choices in the order of the Difficulty enumeration.
inline constexpr const char* kDifficulty = "difficulty";
inline constexpr const char* kClearData = "clear";
// Shows the code that carries the progress to another device, and takes one in.
inline constexpr const char* kTransfer = "transfer";
inline constexpr const char* kEnterCode = "entercode";
inline constexpr const char* kFirstRound = "lesson";
inline constexpr const char* kLanguage = "language";
}  // namespace setting

}  // namespace game
