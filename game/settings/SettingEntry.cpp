// The table of settings.
#include "game/settings/SettingEntry.h"

#include "game/flow/PlayerProgress.h"
#include "game/locale/Language.h"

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

// The languages by code, each shown in its own name, whatever language the screen is in;
// until the player picks one the system's closest is spoken.
SettingEntry LanguageEntry() {
    std::vector<std::string> codes, names;
    for (const Language& language : Languages()) {
        codes.emplace_back(language.code);
        names.emplace_back(language.ownName);
    }
    SettingEntry e = SettingChoice(setting::kLanguage, "LANGUAGE", std::move(codes), 0);
    e.shownChoices = std::move(names);
    e.systemChoice = [](const SystemPreferences& system) {
        const Language& preferred = PreferredLanguage(system.languages);
        const std::vector<Language>& all = Languages();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].code == preferred.code) return static_cast<int>(i);
        return 0;
    };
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
        // Colour alone is what the palette switch is for, and high contrast is for telling values
        // apart at a glance, so numbers come with either (and the switch says so).
        Following(SettingSwitch(kNumbers, "NUMBERS ON BLOCKS", false), {kColorBlind, kHighContrast}),
        // Two looks side by side: both are about telling the blocks apart.
        SharingRow(SettingSwitch(kColorBlind, "COLOUR-BLIND", false)),
        // The device's own wish until the player chooses here, as for motion.
        FollowingSystem(SettingSwitch(kHighContrast, "HIGH CONTRAST", false), &SystemPreferences::highContrast),
        SettingChoice(kSpeed, "ANIMATION SPEED", {"NORMAL", "FAST"}, 0),
        // The device's own wish until the player chooses here. Beside it the phone's buzz: both
        // are about how much the game moves the player, and the pair leaves the popup room for
        // the language and the transfer's buttons on a phone held sideways.
        SharingRow(
            FollowingSystem(SettingSwitch(kReducedMotion, "REDUCED MOTION", false), &SystemPreferences::reducedMotion)),
        InRecord(SettingSwitch(kHaptics, "HAPTICS", true), &PlayerProgress::hapticOn),
        // The two aids side by side.
        SharingRow(SettingSwitch(kHint, "HINT", true)),
        SettingSwitch(kUndo, "UNDO", false),
        SettingChoice(kDifficulty, "DIFFICULTY", {"EASY", "NORMAL", "HARD"}, 1),
        LanguageEntry(),
        SettingAction(kTransfer, "TRANSFER PROGRESS"),
        SettingAction(kEnterCode, "ENTER CODE"),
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
