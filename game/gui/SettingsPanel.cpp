// The settings popup's buttons, bound once the popup is made.
#include "game/gui/SettingsPanel.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/core/Scene.h"
#include "engine/services/Clipboard.h"
#include "engine/ui/UIEvent.h"
#include "game/config/GUIScreenType.h"
#include "game/flow/Difficulty.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"
#include "game/settings/SettingsManager.h"
#include "game/locale/Localization.h"
#include "game/locale/LocalizedText.h"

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

std::string ShownChoice(const SettingEntry& entry, std::size_t index) {
    if (index < entry.shownChoices.size()) return entry.shownChoices[index];
    return Tr(entry.choices[index]);
}

// A label is one line per line break: a long message is broken between words.
std::string Wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            out += '\n';
            lineLength = 0;
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::size_t word = end - at;
        if (lineLength > 0 && lineLength + 1 + word > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += text.substr(at, word);
        lineLength += word;
        at = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    return out;
}

// The text a label was made with: its table entry where it has one, else what it shows.
std::string AuthoredText(const engine::Ref<engine::TextLabel>& label) {
    const engine::TextLabel* shown = label.get();
    if (!shown) return {};
    if (const auto* localized = shown->gameObject().GetComponent<LocalizedText>()) return localized->msgid();
    return shown->text;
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
    Bind(transferDone, "TransferDone", *this, [](SettingsPanel& p) { p.CloseTransfer(); });
    _clearQuestion = AuthoredText(questionText);
    _clearWarning = AuthoredText(warningText);
    _clearYes = AuthoredText(confirmCaption);
    if (engine::GameObject* question = confirmation.get()) question->SetActive(false);
    if (engine::GameObject* shown = transfer.get()) shown->SetActive(false);
    ArrangeRows();
    ShowChoices();
    _started = true;
}

// Choices can also change from outside the popup (clearing all data resets them all), and the
// window can change its shape while the popup is open.
void SettingsPanel::Update() {
    ArrangeRows();
    ShowChoices();
}

int SettingsPanel::ColumnsFor(int count, float listHeight, float leastRow) const {
    for (int columns = 1; columns < count; ++columns) {
        const int perColumn = (count + columns - 1) / columns;
        if (static_cast<float>(perColumn) * leastRow + static_cast<float>(perColumn - 1) * rowGap <= listHeight)
            return columns;
    }
    return std::max(count, 1);
}

// The rows fill the list's height top down, no taller than tallestRow; where even the least
// row height leaves too many rows for one column they go on in a second one beside it.
void SettingsPanel::ArrangeRows() {
    engine::RectTransform* area = list.get();
    // A row that shares another's frame takes no line of its own.
    std::vector<engine::RectTransform*> frames;
    for (const Row& row : rows)
        if (engine::RectTransform* frame = row.frame.get()) frames.push_back(frame);
    if (!area || frames.empty()) return;
    const float scale = area->screenScale().y;
    const float pixelsPerDp = scene().display().pixelsPerDp();
    const float finger = scale > 0.0f ? fingerDp * pixelsPerDp / scale : 0.0f;
    const float leastRow = std::max(shortestRow, finger);
    const float height = area->size().y;
    const int columns = ColumnsFor(static_cast<int>(frames.size()), height, leastRow);
    const int perColumn = (static_cast<int>(frames.size()) + columns - 1) / columns;
    const float pitch = std::min(tallestRow + rowGap, (height + rowGap) / static_cast<float>(perColumn));
    const float rowHeight = std::max(leastRow, pitch - rowGap);
    const float columnPitch = rowWidth + cardMargin;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        engine::RectTransform* frame = frames[i];
        const int column = static_cast<int>(i) / perColumn;
        const int line = static_cast<int>(i) % perColumn;
        frame->anchorMin = frame->anchorMax = frame->pivot = {0.5f, 1.0f};
        frame->anchoredPosition = {(static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * columnPitch,
                                   -static_cast<float>(line) * (rowHeight + rowGap)};
        frame->sizeDelta = {rowWidth, rowHeight};
    }
    if (engine::RectTransform* c = card.get())
        c->sizeDelta.x = static_cast<float>(columns) * columnPitch + cardMargin;
}

void SettingsPanel::ShowChoices() {
    const SettingsManager& settings = SettingsManager::instance();
    for (const Row& row : rows) {
        engine::TextLabel* label = row.value.get();
        const SettingEntry* entry = FindSettingEntry(row.name);
        if (!label || !entry || entry->kind == SettingEntry::Kind::Action) continue;
        const int index = settings.Choice(row.name);
        if (index >= 0 && index < static_cast<int>(entry->choices.size())) {
            const std::string choice = ShownChoice(*entry, static_cast<std::size_t>(index));
            label->text = row.namesSetting ? Tr("{row}: {choice}", {{"row", Tr(entry->label)}, {"choice", choice}}) : choice;
        }
        if (engine::Image* face = row.face.get(); face && entry->kind == SettingEntry::Kind::Switch)
            face->color = index != 0 ? onColor : offColor;
    }
    ShowNote();
}

// The round on the board keeps the range it was dealt and the best it counts towards.
std::string SettingsPanel::PendingNote() const {
    const GameManager* gm = scene().FindObjectOfType<GameManager>();
    if (!gm || !gm->isGameplayStarted || ChosenDifficulty() == gm->roundDifficulty()) return {};
    if (gm->isDailyRound()) return Tr("The daily board plays NORMAL");
    return Tr("From the next round, own BEST");
}

void SettingsPanel::ShowNote() {
    if (engine::TextLabel* label = note.get()) label->text = PendingNote();
}

void SettingsPanel::Press(const std::string& name) {
    const SettingEntry* entry = FindSettingEntry(name);
    if (!entry || asking() || showingTransfer()) return;
    if (name == setting::kTransfer) return ShowTransferCode();
    if (name == setting::kEnterCode) return EnterCode();
    if (name == setting::kFirstRound) {
        // The lesson plays on the board, so the popup makes way for it.
        Close();
        GameManager::instance().ReplayGuidedRound();
        return;
    }
    if (entry->kind == SettingEntry::Kind::Action) {
        Ask(Tr(_clearQuestion), Tr(_clearWarning), Tr(_clearYes));
        return;
    }
    SettingsManager::instance().Cycle(name);
    ShowChoices();
}

bool SettingsPanel::asking() const {
    const engine::GameObject* question = confirmation.get();
    return question && question->activeSelf();
}

void SettingsPanel::Ask(const std::string& question, const std::string& warning, const std::string& yes) {
    if (engine::TextLabel* label = questionText.get()) label->SetText(question);
    if (engine::TextLabel* label = warningText.get()) label->SetText(warning);
    if (engine::TextLabel* label = confirmCaption.get()) label->SetText(yes);
    if (engine::GameObject* shown = confirmation.get()) shown->SetActive(true);
}

void SettingsPanel::ConfirmClear() {
    if (!asking()) return;
    if (_pending) {
        const TransferredProgress progress = std::move(*_pending);
        CancelClear();
        const bool replaced = SettingsManager::instance().ReplaceProgress(progress);
        ShowTransferNotice(Tr(kEnterCodeTitle), Tr(replaced ? kTransferArrived : kTransferNotReplaced));
    } else {
        SettingsManager::instance().ClearAllData();
        CancelClear();
    }
    ShowChoices();
}

void SettingsPanel::CancelClear() {
    _pending.reset();
    if (engine::GameObject* question = confirmation.get()) question->SetActive(false);
}

std::string SettingsPanel::CodeInLines(const std::string& code) {
    std::string lines;
    for (std::size_t at = 0; at < code.size(); at += kCodeLineLength) {
        if (at / kCodeLineLength == kCodeLines) return lines + "...";
        lines += code.substr(at, kCodeLineLength) + (at + kCodeLineLength < code.size() ? "\n" : "");
    }
    return lines;
}

void SettingsPanel::ShowTransferCode() {
    const std::string code = SettingsManager::instance().TransferCode();
    engine::Clipboard::instance().Copy(code);
    ShowTransferNotice(Tr(kTransferTitle), Tr(kTransferHowTo));
    _shownCode = code;
    if (engine::TextLabel* label = transferCode.get()) label->SetText(CodeInLines(_shownCode));
}

// The code comes from the clipboard (on the web, where it cannot be read, from what the player
// pastes into the page's question); nothing changes before the player says yes.
void SettingsPanel::EnterCode() { EnterCode(engine::Clipboard::instance().Paste()); }

void SettingsPanel::EnterCode(const std::string& code) {
    if (asking() || showingTransfer()) return;
    ProgressTransfer::Decoded decoded = ProgressTransfer::Decode(code);
    if (!decoded.progress) {
        ShowTransferNotice(Tr(kEnterCodeTitle), decoded.error);
        return;
    }
    _pending = std::move(decoded.progress);
    Ask(Tr(kReplaceQuestion), Tr(kReplaceWarning), Tr(kReplaceYes));
}

void SettingsPanel::ShowTransferNotice(const std::string& title, const std::string& text) {
    _shownCode.clear();
    if (engine::TextLabel* label = transferTitle.get()) label->SetText(title);
    if (engine::TextLabel* label = transferText.get()) label->SetText(Wrapped(text, 52));
    if (engine::TextLabel* label = transferCode.get()) label->SetText("");
    if (engine::GameObject* shown = transfer.get()) shown->SetActive(true);
}

bool SettingsPanel::showingTransfer() const {
    const engine::GameObject* shown = transfer.get();
    return shown && shown->activeSelf();
}

void SettingsPanel::CloseTransfer() {
    _shownCode.clear();
    if (engine::GameObject* shown = transfer.get()) shown->SetActive(false);
}

void SettingsPanel::Close() { GUIManager::instance().RemoveGUIScreen(GUIScreenType::Settings); }

engine::Button* SettingsPanel::ButtonFor(const std::string& name) const {
    for (const Row& row : rows)
        if (row.name == name) return row.button.get();
    return nullptr;
}

}  // namespace game
