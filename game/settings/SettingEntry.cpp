// The table of settings.
#include "game/settings/SettingEntry.h"

#include "game/flow/PlayerProgress.h"

namespace game {

SettingEntry SettingSwitch(std::string name, std::string label, bool on) {
    SettingEntry e;
    e.name = std::move(name);
    e.label = std::move(label);
    e.kind = SettingEntry::Kind::Switch;
    e.choices = {"OFF", "ON"};
    e.defaultChoice = on ? 1 : 0;
    return e;
}

SettingEntry SettingChoice(std::string name, std::string label, std::vector<std::string> choices, int defaultChoice) {
    SettingEntry e;
    e.name = std::move(name);
    e.label = std::move(label);
    e.kind = SettingEntry::Kind::Choice;
    e.choices = std::move(choices);
    e.defaultChoice = defaultChoice;
    return e;
}

SettingEntry SettingAction(std::string name, std::string label) {
    SettingEntry e;
    e.name = std::move(name);
    e.label = std::move(label);
    e.kind = SettingEntry::Kind::Action;
    return e;
}

namespace {

SettingEntry InRecord(SettingEntry e, bool PlayerProgress::*field) {
    e.recordSwitch = field;
    return e;
}

SettingEntry Following(SettingEntry e, std::vector<std::string> others) {
    e.defaultFrom = std::move(others);
    return e;
}

SettingEntry FollowingSystem(SettingEntry e, bool SystemPreferences::*wish) {
    e.systemDefault = wish;
    return e;
}

SettingEntry SharingRow(SettingEntry e) {
    e.sharesRow = true;
    return e;
}

std::vector<SettingEntry> MakeEntries() {
    using namespace setting;
    return {
        // The two sound switches side by side: they are thought of together.
        SharingRow(InRecord(SettingSwitch(kSoundEffects, "SOUND", true), &PlayerProgress::sfxOn)),
        InRecord(SettingSwitch(kMusic, "MUSIC", true), &PlayerProgress::musicOn),
        InRecord(SettingSwitch(kHaptics, "HAPTICS", true), &PlayerProgress::hapticOn),
        // Colour alone is what the palette switch is for, and high contrast is for telling values
        // apart at a glance, so numbers come with either (and the switch says so).
        Following(SettingSwitch(kNumbers, "NUMBERS ON BLOCKS", false), {kColorBlind, kHighContrast}),
        // Two looks side by side: both are about telling the blocks apart.
        SharingRow(SettingSwitch(kColorBlind, "COLOUR-BLIND", false)),
        // The device's own wish until the player chooses here, as for motion.
        FollowingSystem(SettingSwitch(kHighContrast, "HIGH CONTRAST", false), &SystemPreferences::highContrast),
        SettingChoice(kSpeed, "ANIMATION SPEED", {"NORMAL", "FAST"}, 0),
        // The device's own wish until the player chooses here.
        FollowingSystem(SettingSwitch(kReducedMotion, "REDUCED MOTION", false), &SystemPreferences::reducedMotion),
        SettingSwitch(kHint, "HINT", true),
        SettingSwitch(kUndo, "UNDO", false),
        SettingChoice(kDifficulty, "DIFFICULTY", {"EASY", "NORMAL", "HARD"}, 1),
        SettingAction(kFirstRound, "REPLAY LESSON"),
        SettingAction(kClearData, "CLEAR ALL DATA"),
    };
}

}  // namespace

const std::vector<SettingEntry>& SettingEntries() {
    static const std::vector<SettingEntry> entries = MakeEntries();
    return entries;
}

const SettingEntry* FindSettingEntry(std::string_view name) {
    for (const SettingEntry& e : SettingEntries())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace game
