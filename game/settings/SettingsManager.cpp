// Reading, applying and saving the settings.
#include "game/settings/SettingsManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/CachedFind.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/services/Haptics.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "game/audio/AudioManager.h"
#include "game/board/Block.h"
#include "game/board/Grid.h"
#include "game/config/GameplayConfiguration.h"
#include "game/connections/Link.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerProgressHelper.h"
#include "game/flow/ScreenRequests.h"
#include "game/locale/Localization.h"

namespace game {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string PreferenceKey(const SettingEntry& entry) {
    return std::string(SettingsManager::kPreferencePrefix) + entry.name;
}

bool Stores(const SettingEntry& entry) { return entry.kind != SettingEntry::Kind::Action; }

int ChoiceCount(const SettingEntry& entry) { return static_cast<int>(entry.choices.size()); }

// The stored caption's index; -1 for a caption the entry does not have (a damaged or older
// file), which then reads as never set.
int IndexOf(const SettingEntry& entry, const std::string& stored) {
    for (int i = 0; i < ChoiceCount(entry); ++i)
        if (Lower(entry.choices[static_cast<std::size_t>(i)]) == stored) return i;
    return -1;
}

const SettingEntry* Entry(std::string_view name) { return FindSettingEntry(name); }

}  // namespace

void SettingsManager::Awake() { ReadChosen(); }

void SettingsManager::ReadChosen() {
    // A fresh store per read and per write: other parts of the game keep their own keys in
    // the same file, and each write then starts from what is on disk.
    _chosen.clear();
    const engine::PreferenceStore store;
    for (const SettingEntry& entry : SettingEntries()) {
        if (!Stores(entry) || entry.recordSwitch) continue;
        const std::string key = PreferenceKey(entry);
        if (!store.HasKey(key)) continue;
        const int index = IndexOf(entry, store.GetString(key));
        if (index >= 0)
            _chosen[entry.name] = index;
        else
            engine::Log::Error("Setting " + entry.name + " has an unknown value; using its default.");
    }
}

// The audio manager copies the record's switches itself at its start; the look of blocks made
// before this point follows the stored palette and numbers from here.
void SettingsManager::Start() {
    RefreshBlocks();
    SpeakLanguage();
}

void SettingsManager::UseSystem(SystemPreferences wishes) {
    system = std::move(wishes);
    SpeakLanguage();
}

void SettingsManager::SpeakLanguage() {
    const std::string chosen = ChoiceName(setting::kLanguage);
    // Stored in lower case: pt-BR is found again by its lower-case code.
    for (const Language& language : Languages()) {
        if (Lower(std::string(language.code)) != chosen) continue;
        Localization& localization = Localization::Current();
        if (&localization.language() != &language) localization.Use(language, engine::Resources::Root() / "locale");
        return;
    }
}

int SettingsManager::Default(const SettingEntry& entry) const {
    if (!entry.defaultFrom.empty()) {
        for (const std::string& other : entry.defaultFrom)
            if (Choice(other) != 0) return 1;
        return 0;
    }
    if (entry.systemDefault) return system.*entry.systemDefault ? 1 : 0;
    if (entry.systemChoice) return entry.systemChoice(system);
    return entry.defaultChoice;
}

int SettingsManager::Stored(const SettingEntry& entry) const {
    if (entry.recordSwitch) return (GameManager::instance().Progress.*entry.recordSwitch) ? 1 : 0;
    auto it = _chosen.find(entry.name);
    return it == _chosen.end() ? Default(entry) : it->second;
}

int SettingsManager::Choice(std::string_view name) const {
    const SettingEntry* entry = Entry(name);
    if (!entry || !Stores(*entry)) return 0;
    return Stored(*entry);
}

std::string SettingsManager::ChoiceName(std::string_view name) const {
    const SettingEntry* entry = Entry(name);
    if (!entry || !Stores(*entry)) return {};
    const int index = Stored(*entry);
    if (index < 0 || index >= ChoiceCount(*entry)) return {};
    return Lower(entry->choices[static_cast<std::size_t>(index)]);
}

void SettingsManager::Set(std::string_view name, int choice) {
    const SettingEntry* entry = Entry(name);
    if (!entry || !Stores(*entry) || choice < 0 || choice >= ChoiceCount(*entry)) return;
    Save(*entry, choice);
    Apply(*entry);
}

void SettingsManager::Cycle(std::string_view name) {
    const SettingEntry* entry = Entry(name);
    if (!entry || !Stores(*entry) || entry->choices.empty()) return;
    Set(name, (Stored(*entry) + 1) % ChoiceCount(*entry));
}

void SettingsManager::Save(const SettingEntry& entry, int choice) {
    if (entry.recordSwitch) {
        GameManager& game = GameManager::instance();
        game.Progress.*entry.recordSwitch = choice != 0;
        // Saved the way a pause saves, so the board in the file matches the score beside it.
        Messenger<>::Broadcast(Message::OnGameSave);
        game.UpdateProgress();
        return;
    }
    _chosen[entry.name] = choice;
    engine::PreferenceStore().SetString(PreferenceKey(entry), Lower(entry.choices[static_cast<std::size_t>(choice)]));
}

void SettingsManager::Apply(const SettingEntry& entry) {
    if (entry.name == setting::kSoundEffects) AudioManager::instance().sfxIsOn = On(setting::kSoundEffects);
    if (entry.name == setting::kMusic) AudioManager::instance().SetMusicOn(On(setting::kMusic));
    if (entry.name == setting::kHaptics) engine::Haptics::instance().SetEnabled(On(setting::kHaptics));
    if (entry.name == setting::kColorBlind || entry.name == setting::kNumbers || entry.name == setting::kHighContrast)
        RefreshBlocks();
    if (entry.name == setting::kLanguage) SpeakLanguage();
}

void SettingsManager::RefreshBlocks() {
    for (Block* block : scene().FindObjectsOfType<Block>()) block->RefreshLook();
    for (Link* link : scene().FindObjectsOfType<Link>()) link->RefreshLook();
}

void SettingsManager::ClearAllData() {
    GameplayConfiguration::ClearAllGameFiles(PlayerProgressHelper::SaveFilePath());
    _chosen.clear();
    GameManager& game = GameManager::instance();
    game.AbandonDaily();
    game.Progress = PlayerProgress{};
    ApplyAll();
    engine::StartTask(*this, RestartWhenStill(), "restart when still");
}

void SettingsManager::ApplyAll() {
    const GameManager& game = GameManager::instance();
    AudioManager::instance().sfxIsOn = game.Progress.sfxOn;
    AudioManager::instance().SetMusicOn(game.Progress.musicOn);
    engine::Haptics::instance().SetEnabled(game.Progress.hapticOn);
    RefreshBlocks();
    SpeakLanguage();
}

std::string SettingsManager::TransferCode() {
    GameManager& game = GameManager::instance();
    // Saved the way a pause saves, so the code's board matches the score beside it.
    Messenger<>::Broadcast(Message::OnGameSave);
    game.UpdateProgress();
    const engine::PreferenceStore store;
    return ProgressTransfer::Encode(TransferredProgress{game.RecordToSave(), store.values()});
}

namespace {

// Moves each file that exists aside; on a failure the ones moved go back, and the error says why.
bool KeepAside(const std::vector<std::string>& paths, std::vector<std::string>& kept, std::string& error) {
    std::vector<std::pair<std::string, std::string>> moved;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) continue;
        try {
            moved.emplace_back(path, engine::AtomicFile::MoveAside(path, SettingsManager::kReplacedSuffix));
        } catch (const std::system_error& e) {
            error = e.what();
            for (const auto& [from, to] : moved) std::filesystem::rename(to, from, ec);
            return false;
        }
    }
    for (const auto& [from, to] : moved) kept.push_back(to);
    return true;
}

}  // namespace

bool SettingsManager::ReplaceProgress(const TransferredProgress& progress) {
    engine::PreferenceStore store;
    std::vector<std::string> kept;
    std::string error;
    if (!KeepAside({PlayerProgressHelper::SaveFilePath(), store.file().string()}, kept, error)) {
        engine::Log::Error("Progress not replaced: this device's progress could not be kept aside (" + error + ").");
        return false;
    }
    std::string names;
    for (const std::string& name : kept) names += (names.empty() ? "" : ", ") + name;
    engine::Log::Info("Progress replaced by a transfer code; this device's was kept as " + (names.empty() ? "nothing (none was saved)" : names) + ".");
    GameManager& game = GameManager::instance();
    game.AbandonDaily();
    game.Progress = progress.record;
    game.Progress.FillData();
    PlayerProgressHelper::SavePlayerProgress(game.Progress);
    store.ReplaceAll(progress.preferences);
    ReadChosen();
    ApplyAll();
    engine::StartTask(*this, RestartWhenStill(), "restart when still");
    return true;
}

// A turn under way finishes first: resetting the board beneath its moves would leave blocks
// half-way between tiles.
engine::Task SettingsManager::RestartWhenStill() {
    for (;;) {
        const Grid* grid = scene().FindObjectOfType<Grid>();
        if (!grid || !grid->isBusy()) break;
        co_await engine::NextFrame{};
    }
    GameManager& game = GameManager::instance();
    if (!game.isGameplayStarted) {
        // Still on the start screen: only the board behind it is new.
        game.ResetIdleBoard();
    } else {
        // The HUD reads the record when it is made, so it is made again for the fresh record.
        if (ScreenRequests* screens = ScreenRequests::Find()) screens->RemoveGUIScreen(GUIScreenType::Gameplay);
        game.StartLevel();
    }
    game.UpdateProgress();
}

int SettingsManager::Current(std::string_view name) {
    if (engine::Scene* active = engine::Scene::Active())
        if (const SettingsManager* settings = engine::FindCached<SettingsManager>(*active)) return settings->Choice(name);
    const SettingEntry* entry = Entry(name);
    if (!entry || !Stores(*entry)) return 0;
    if (!entry->defaultFrom.empty()) {
        for (const std::string& other : entry->defaultFrom)
            if (Current(other) != 0) return 1;
        return 0;
    }
    return entry->defaultChoice;
}

}  // namespace game
