// The settings popup's buttons, bound once the popup is made.
#include "game/gui/SettingsPanel.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/core/Scene.h"
#include "engine/services/Clipboard.h"
#include "engine/ui/UIEvent.h"
#include "game/board/Grid.h"
#include "game/config/GUIScreenType.h"
#include "game/flow/Difficulty.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIManager.h"
#include "game/settings/SettingsManager.h"
#include "game/locale/Localization.h"
#include "game/locale/LocalizedText.h"
#include "game/util/QrCode.h"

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
    Bind(transferNext, "TransferNext", *this, [](SettingsPanel& p) { p.NextCodePage(); });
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
    ArrangeTransfer();
    SayWhetherCopied();
    ShowChoices();
}

// A browser answers a copy later, and may refuse it: then the notice stops saying it is copied.
void SettingsPanel::SayWhetherCopied() {
    if (_shownCode.empty() || !engine::Clipboard::instance().copyFailed()) return;
    const std::string said = Wrapped(Tr(kTransferNotCopied), 52);
    if (engine::TextLabel* label = transferText.get(); label && label->text != said) label->SetText(said);
}

namespace {

void Place(engine::Component* part, engine::Vec2 at, engine::Vec2 size) {
    if (!part) return;
    if (auto* rect = part->gameObject().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
    }
}

}  // namespace

// Upright, the QR code stands between the lines that say what to do and the code's text; on a
// screen held sideways the notice spreads past the card, the QR code as tall as the screen
// lets it be on the left, so a camera can still tell its modules apart, and the rest beside it.
void SettingsPanel::ArrangeTransfer() {
    engine::GameObject* shown = transfer.get();
    engine::RectTransform* area = card.get();
    if (!shown || !shown->activeSelf() || !area) return;
    const engine::Display& display = scene().display();
    const float scale = area->screenScale().x;
    const float across = scale > 0.0f ? static_cast<float>(display.width()) / scale : 0.0f;
    const float tall = scale > 0.0f ? static_cast<float>(display.height()) / scale : 0.0f;
    const bool sideways = display.width() > display.height() && across > 2.0f * tall * 0.8f;
    engine::GameObject* qrFrame = transferQrFrame.get();
    engine::Component* qrRect = qrFrame ? qrFrame->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Vec2 button{380.0f, 180.0f};
    if (!sideways) {
        Place(shown->GetComponent<engine::RectTransform>(), {0.0f, 0.0f}, {0.0f, 0.0f});
        Place(transferTitle.get(), {0.0f, 800.0f}, {960.0f, 110.0f});
        Place(transferText.get(), {0.0f, 670.0f}, {960.0f, 110.0f});
        Place(qrRect, {0.0f, 220.0f}, {760.0f, 760.0f});
        Place(transferCode.get(), {0.0f, -290.0f}, {960.0f, 220.0f});
        Place(transferPage.get(), {0.0f, -420.0f}, {960.0f, 40.0f});
        Place(transferNext.get(), {-210.0f, -540.0f}, button);
        Place(transferDone.get(), {210.0f, -540.0f}, button);
        return;
    }
    const float width = std::min(across - 80.0f, 2.4f * tall);
    const float qrSide = std::min(tall - 200.0f, 0.5f * width - 80.0f);
    const float right = 0.25f * width;
    Place(shown->GetComponent<engine::RectTransform>(), {0.0f, 0.0f}, {width - area->size().x, 0.0f});
    Place(qrRect, {-0.25f * width, 0.0f}, {qrSide, qrSide});
    Place(transferTitle.get(), {right, 560.0f}, {960.0f, 110.0f});
    Place(transferText.get(), {right, 430.0f}, {960.0f, 110.0f});
    Place(transferCode.get(), {right, 120.0f}, {960.0f, 260.0f});
    Place(transferPage.get(), {right, -60.0f}, {960.0f, 40.0f});
    Place(transferNext.get(), {right - 210.0f, -540.0f}, button);
    Place(transferDone.get(), {right + 210.0f, -540.0f}, button);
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
        if (engine::GameObject* hollow = row.hollow.get(); hollow && hollow->activeSelf() != (index == 0))
            hollow->SetActive(index == 0);
    }
    ShowNote();
}

// The round on the board keeps the range it was dealt and the best it counts towards. The start
// screen stands over a round already dealt, which TAP TO START plays: a choice made there waits
// too.
std::string SettingsPanel::PendingNote() const {
    const GameManager* gm = scene().FindObjectOfType<GameManager>();
    if (!gm) return {};
    const bool dealt = gm->isGameplayStarted || (gm->GameState() == GameState::Gameplay && scene().FindObjectOfType<Grid>());
    if (!dealt || ChosenDifficulty() == gm->roundDifficulty()) return {};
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

std::vector<std::string> SettingsPanel::CodePages(const std::string& code) {
    std::vector<std::string> pages;
    constexpr std::size_t kPerPage = kCodeLineLength * kCodeLines;
    for (std::size_t page = 0; page < code.size(); page += kPerPage) {
        std::string lines;
        for (std::size_t at = page; at < std::min(code.size(), page + kPerPage); at += kCodeLineLength)
            lines += (at == page ? "" : "\n") + code.substr(at, kCodeLineLength);
        pages.push_back(std::move(lines));
    }
    return pages;
}

void SettingsPanel::ShowTransferCode() {
    const std::string code = SettingsManager::instance().TransferCode();
    engine::Clipboard::instance().Copy(code);
    ShowTransferNotice(Tr(kTransferTitle), Tr(kTransferHowTo));
    _shownCode = code;
    _codePages = CodePages(code);
    _codePage = 0;
    ShowCodePage();
    ShowQr(code);
}

void SettingsPanel::NextCodePage() {
    if (_codePages.empty()) return;
    _codePage = (_codePage + 1) % _codePages.size();
    ShowCodePage();
}

// The page's number shows only where there is more than one.
void SettingsPanel::ShowCodePage() {
    const bool paged = _codePages.size() > 1;
    if (engine::TextLabel* label = transferCode.get()) label->SetText(_codePages.empty() ? "" : _codePages[_codePage]);
    if (engine::TextLabel* label = transferPage.get())
        label->SetText(paged ? Tr(kCodePage, {{"page", std::to_string(_codePage + 1)}, {"pages", std::to_string(_codePages.size())}})
                             : "");
    if (engine::Button* next = transferNext.get()) next->gameObject().SetActive(paged);
}

namespace {

// One dark run of modules, from..to (exclusive) along a row or a column, in a square of `side`
// modules; never rounded, so runs meet edge to edge.
void QrRun(engine::GameObject& square, engine::Vec2 min, engine::Vec2 max, float side, engine::Color dark) {
    engine::GameObject& run = square.scene().CreateObject("Run", &square.transform());
    auto& rect = run.AddComponent<engine::RectTransform>();
    rect.anchorMin = {min.x / side, 1.0f - max.y / side};
    rect.anchorMax = {max.x / side, 1.0f - min.y / side};
    rect.sizeDelta = {0.0f, 0.0f};
    auto& image = run.AddComponent<engine::Image>();
    image.color = dark;
    image.raycastTarget = false;
    image.roundCorners = false;
}

}  // namespace

// Dark runs of modules on a light square whose margin is the four-module quiet zone a reader
// needs; a code too long for the largest symbol shows as text alone. Each row's runs, and the
// columns' runs of two or more, so that no seam of light shows where two dark modules meet.
void SettingsPanel::ShowQr(const std::string& code) {
    HideQr();
    engine::GameObject* frame = transferQrFrame.get();
    const std::optional<QrCode> qr = QrCode::Encode(code);
    if (!frame || !qr) return;
    constexpr int kQuiet = 4;
    const int n = qr->size();
    const float side = static_cast<float>(n + 2 * kQuiet);
    engine::GameObject& light = scene().CreateObject("Qr", &frame->transform());
    auto& area = light.AddComponent<engine::RectTransform>();
    area.anchorMin = {0.0f, 0.0f};
    area.anchorMax = {1.0f, 1.0f};
    area.sizeDelta = {0.0f, 0.0f};
    auto& ground = light.AddComponent<engine::Image>();
    ground.color = qrLight;
    ground.raycastTarget = false;
    const auto at = [](int module) { return static_cast<float>(module + kQuiet); };
    for (int across = 0; across < 2; ++across)
        for (int line = 0; line < n; ++line)
            for (int i = 0; i < n;) {
                const auto isDark = [&](int k) { return across == 0 ? qr->dark(k, line) : qr->dark(line, k); };
                if (!isDark(i)) {
                    ++i;
                    continue;
                }
                const int from = i;
                while (i < n && isDark(i)) ++i;
                if (across == 0)
                    QrRun(light, {at(from), at(line)}, {at(i), at(line + 1)}, side, qrDark);
                else if (i - from >= 2)
                    QrRun(light, {at(line), at(from)}, {at(line + 1), at(i)}, side, qrDark);
            }
    _qr = engine::Ref<engine::GameObject>(light);
}

void SettingsPanel::HideQr() {
    if (engine::GameObject* shown = _qr.get()) scene().DestroyImmediate(*shown);
    _qr = {};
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
    _codePages.clear();
    ShowCodePage();
    HideQr();
    if (engine::TextLabel* label = transferTitle.get()) label->SetText(title);
    if (engine::TextLabel* label = transferText.get()) label->SetText(Wrapped(text, 52));
    if (engine::GameObject* shown = transfer.get()) shown->SetActive(true);
    ArrangeTransfer();
}

bool SettingsPanel::showingTransfer() const {
    const engine::GameObject* shown = transfer.get();
    return shown && shown->activeSelf();
}

void SettingsPanel::CloseTransfer() {
    _shownCode.clear();
    _codePages.clear();
    HideQr();
    if (engine::GameObject* shown = transfer.get()) shown->SetActive(false);
}

void SettingsPanel::Close() { GUIManager::instance().RemoveGUIScreen(GUIScreenType::Settings); }

engine::Button* SettingsPanel::ButtonFor(const std::string& name) const {
    for (const Row& row : rows)
        if (row.name == name) return row.button.get();
    return nullptr;
}

}  // namespace game
