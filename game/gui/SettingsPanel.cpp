// The settings popup's buttons, bound once the popup is made.
#include "game/gui/SettingsPanel.h"

#include "engine/ui/UIEvent.h"
#include "game/gui/GUIManager.h"
#include "game/gui/GUIScreenType.h"
#include "game/settings/SettingsManager.h"

namespace game {

namespace {

template <class F>
void Bind(const engine::Ref<engine::Button>& button, const std::string& key, SettingsPanel& panel, F call) {
    engine::Button* b = button.get();
    if (!b) return;
    const engine::Ref<SettingsPanel> self(panel);
    b->onClick.AddListener(engine::UIAction::Keyed("SettingsPanel." + key, [self, call] {
        if (SettingsPanel* p = self.get()) call(*p);
    }));
}

}  // namespace

void SettingsPanel::Start() {
    for (const Row& row : rows) {
        const std::string name = row.name;
        Bind(row.button, "Press/" + name, *this, [name](SettingsPanel& p) { p.Press(name); });
    }
    Bind(closeButton, "Close", *this, [](SettingsPanel& p) { p.Close(); });
    Bind(confirmButton, "Confirm", *this, [](SettingsPanel& p) { p.ConfirmClear(); });
    Bind(cancelButton, "Cancel", *this, [](SettingsPanel& p) { p.CancelClear(); });
    if (engine::GameObject* question = confirmation.get()) question->SetActive(false);
    ShowChoices();
}

// Choices can also change from outside the popup (clearing all data resets them all).
void SettingsPanel::Update() { ShowChoices(); }

void SettingsPanel::ShowChoices() {
    const SettingsManager& settings = SettingsManager::instance();
    for (const Row& row : rows) {
        engine::TextLabel* label = row.value.get();
        const SettingEntry* entry = FindSettingEntry(row.name);
        if (!label || !entry || entry->kind == SettingEntry::Kind::Action) continue;
        const int index = settings.Choice(row.name);
        if (index >= 0 && index < static_cast<int>(entry->choices.size()))
            label->text = entry->choices[static_cast<std::size_t>(index)];
    }
}

void SettingsPanel::Press(const std::string& name) {
    const SettingEntry* entry = FindSettingEntry(name);
    if (!entry || asking()) return;
    if (entry->kind == SettingEntry::Kind::Action) {
        if (engine::GameObject* question = confirmation.get()) question->SetActive(true);
        return;
    }
    SettingsManager::instance().Cycle(name);
    ShowChoices();
}

bool SettingsPanel::asking() const {
    const engine::GameObject* question = confirmation.get();
    return question && question->activeSelf();
}

void SettingsPanel::ConfirmClear() {
    if (!asking()) return;
    SettingsManager::instance().ClearAllData();
    CancelClear();
    ShowChoices();
}

void SettingsPanel::CancelClear() {
    if (engine::GameObject* question = confirmation.get()) question->SetActive(false);
}

void SettingsPanel::Close() { GUIManager::instance().RemoveGUIScreen(GUIScreenType::Settings); }

engine::Button* SettingsPanel::ButtonFor(const std::string& name) const {
    for (const Row& row : rows)
        if (row.name == name) return row.button.get();
    return nullptr;
}

}  // namespace game
