// The one keeper of the player's settings at run time: it reads them when the scene starts,
// applies a change at once (sound, haptics, the blocks' look) and saves it at once, the record's
// switches in the progress file and everything else in the preference store.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/task/Task.h"
#include "game/config/SingletonBehaviour.h"
#include "game/flow/ProgressTransfer.h"
#include "game/settings/SettingEntry.h"

namespace game {

class SettingsManager : public SingletonBehaviour<SettingsManager> {
public:
    static constexpr std::string_view kTypeName = "SettingsManager";
    // Preference keys are this followed by the entry's name.
    static constexpr std::string_view kPreferencePrefix = "settings.";

    // The index of the entry's current choice (a switch: 0 off, 1 on); 0 for an unknown name.
    int Choice(std::string_view name) const;
    bool On(std::string_view name) const { return Choice(name) != 0; }
    // The current choice's caption in lower case ("fast"); empty for an unknown name or an action.
    std::string ChoiceName(std::string_view name) const;

    // Sets, applies and saves; an index outside the entry's choices is ignored.
    void Set(std::string_view name, int choice);
    // The next choice, round to the first after the last.
    void Cycle(std::string_view name);

    // Removes the progress file and every preference, starts the player afresh (a new record,
    // the default settings) and begins a new round once the board is still.
    void ClearAllData();

    // The transfer code of the progress as it stands: the record and the preferences are saved
    // first, so the code holds what a quit now would leave.
    std::string TransferCode();
    // Puts the transferred progress in place of this device's: the progress file and the
    // preferences as they were are kept aside (".replaced-1", "-2", ...; never overwritten),
    // the code's are written and taken up at once, and play goes on from the code's board once
    // the board is still. False (with an error line) when this device's progress could not be
    // kept aside: then nothing is replaced.
    bool ReplaceProgress(const TransferredProgress& progress);
    static constexpr const char* kReplacedSuffix = ".replaced-";

    // The settings of the active scene, or each entry's default where the scene has no
    // settings keeper (scenes built by tests with a board alone). The board and the blocks
    // read these as they animate.
    static int Current(std::string_view name);
    static bool IsOn(std::string_view name) { return Current(name) != 0; }

    // What the device asks for; the settings the player never set follow it.
    SystemPreferences system;
    // Sets it, and speaks the language it leads to unless the player chose one.
    void UseSystem(SystemPreferences wishes);

protected:
    void Awake() override;
    void Start() override;

private:
    int Stored(const SettingEntry& entry) const;
    int Default(const SettingEntry& entry) const;
    void Save(const SettingEntry& entry, int choice);
    // What a change does beyond being remembered.
    void Apply(const SettingEntry& entry);
    void RefreshBlocks();
    // Speaks the chosen language, or the system's, reading its table the first time.
    void SpeakLanguage();
    // The stored choices into _chosen, from the preference store as it is now.
    void ReadChosen();
    // Sound, haptics and the blocks' look as the record and the choices now say.
    void ApplyAll();
    engine::Task RestartWhenStill();

    // Preferences that have been set, by entry name, as choice indexes.
    std::map<std::string, int, std::less<>> _chosen;
};

}  // namespace game
