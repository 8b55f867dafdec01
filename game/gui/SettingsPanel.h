// The settings popup: one row per setting, each with a button that shows the current choice
// and moves on to the next; "clear all data" asks once more before it does anything, and so
// does a transfer code entered, which "transfer progress" shows; the done button closes the popup.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/ProgressTransfer.h"

namespace game {

class SettingsPanel : public engine::Component {
public:
    struct Row {
        // The setting's name in the settings table.
        std::string name;
        engine::Ref<engine::Button> button;
        // Shows the current choice; none for an action.
        engine::Ref<engine::TextLabel> value;
        // The frame that holds the row's caption and button; the panel places it.
        engine::Ref<engine::RectTransform> frame;
        // The button's face: a switch's shows ON and OFF in colours of their own.
        engine::Ref<engine::Image> face;
        // A switch's outline, shown over its face while it is OFF: filled ON, outlined OFF.
        engine::Ref<engine::GameObject> hollow;
        // The button itself names the setting before its choice (a shared row).
        bool namesSetting = false;
    };

    // A switch's face when on and when off: far apart, so a glance tells them apart.
    engine::Color onColor{0.2f, 0.66f, 0.4f, 1.0f};
    engine::Color offColor{0.22f, 0.23f, 0.3f, 1.0f};
    // A QR code's modules and its quiet zone: a camera wants them far apart, dark on light.
    engine::Color qrDark{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color qrLight{1.0f, 1.0f, 1.0f, 1.0f};
    // Under the rows: what a change does that does not show at once (a difficulty chosen during
    // a round applies from the next round, and BEST then shows that difficulty's best).
    engine::Ref<engine::TextLabel> note;

    // Where the rows go: the area they share (between the title band and the card's foot) and
    // the card, which widens when the rows need more than one column. Rows keep a finger's
    // height, so a short popup (a phone held sideways) sets them in columns side by side.
    engine::Ref<engine::RectTransform> list;
    engine::Ref<engine::RectTransform> card;
    // In layout units: a row's width, the gap between rows and between columns, the card's
    // margin around the columns, and the least and the most a row is tall.
    float rowWidth = 960.0f;
    float rowGap = 12.0f;
    float cardMargin = 60.0f;
    float shortestRow = 140.0f;
    float tallestRow = 180.0f;
    // A finger's width: where the display knows its density no row is less tall.
    float fingerDp = 48.0f;

    std::vector<Row> rows;
    engine::Ref<engine::Button> closeButton;
    // Hidden until "clear all data" is pressed; covers the rows while it asks.
    engine::Ref<engine::GameObject> confirmation;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;
    // The question's lines and answers, which say what a yes does (clear, or replace).
    engine::Ref<engine::TextLabel> questionText;
    engine::Ref<engine::TextLabel> warningText;
    engine::Ref<engine::TextLabel> confirmCaption;

    // Hidden until "transfer progress" or "enter code" is pressed: the code to take to the
    // other device, or what came of the code entered.
    engine::Ref<engine::GameObject> transfer;
    engine::Ref<engine::TextLabel> transferTitle;
    engine::Ref<engine::TextLabel> transferText;
    engine::Ref<engine::TextLabel> transferCode;
    engine::Ref<engine::Button> transferDone;
    // Where the code shows as a QR code too (a square: its modules and quiet zone fill it), and
    // the page of the code's text shown, with the button that turns to the next.
    engine::Ref<engine::GameObject> transferQrFrame;
    engine::Ref<engine::TextLabel> transferPage;
    engine::Ref<engine::Button> transferNext;
    // The QR code's modules now shown, none while no code shows (or it is too long for one).
    engine::Ref<engine::GameObject> shownQr() const { return _qr; }
    // The code shown, whole (the label shows it a page at a time); empty while none shows.
    const std::string& shownCode() const { return _shownCode; }
    bool showingTransfer() const;
    // What ENTER CODE does with the code given instead of the clipboard's: the question for a
    // sound code, the reason for a damaged one.
    void EnterCode(const std::string& code);
    void CloseTransfer();
    void NextCodePage();
    // A code's text in pages of at most this many lines of this many characters, every
    // character of it on one page, so a player can copy it all by hand.
    static constexpr std::size_t kCodeLineLength = 48;
    static constexpr std::size_t kCodeLines = 7;
    static std::vector<std::string> CodePages(const std::string& code);

    static constexpr const char* kTransferTitle = "TRANSFER PROGRESS";
    static constexpr const char* kTransferHowTo =
        "It is copied. On your other device, press ENTER CODE in the settings with this code on its clipboard.";
    static constexpr const char* kTransferNotCopied =
        "It could not be copied. Scan it, or copy it by hand into ENTER CODE on your other device.";
    static constexpr const char* kCodePage = "Page {page} of {pages}";
    static constexpr const char* kNextPage = "NEXT";
    static constexpr const char* kEnterCodeTitle = "ENTER CODE";
    static constexpr const char* kReplaceQuestion = "REPLACE PROGRESS?";
    static constexpr const char* kReplaceWarning = "The code's progress takes the place of this device's,\nwhich is kept aside.";
    static constexpr const char* kReplaceYes = "REPLACE";
    static constexpr const char* kTransferArrived = "Your progress is on this device now.";
    static constexpr const char* kTransferNotReplaced = "This device's progress could not be kept aside,\nso nothing was replaced.";

    // A press on a row: the next choice, or the question for the action.
    void Press(const std::string& name);
    void Close();
    void ConfirmClear();
    void CancelClear();
    bool asking() const;
    // Whether it has bound its buttons and kept its authored texts (the frame after it is made).
    bool started() const { return _started; }
    // The note's text now: empty unless a change waits for the next round.
    std::string PendingNote() const;

    // How many columns the rows take in a list this many units tall, where a row must be at
    // least `leastRow` units tall.
    int ColumnsFor(int count, float listHeight, float leastRow) const;

    // The row's button, or nullptr for a name the panel has no row for.
    engine::Button* ButtonFor(const std::string& name) const;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowChoices();
    void ShowNote();
    void ArrangeRows();
    void ArrangeTransfer();
    void SayWhetherCopied();
    void ShowTransferCode();
    void EnterCode();
    void ShowTransferNotice(const std::string& title, const std::string& text);
    void ShowCodePage();
    void ShowQr(const std::string& code);
    void HideQr();
    void Ask(const std::string& question, const std::string& warning, const std::string& yes);

    // The progress a code entered holds while the question asks whether to take it.
    std::optional<TransferredProgress> _pending;
    std::string _shownCode;
    std::vector<std::string> _codePages;
    std::size_t _codePage = 0;
    engine::Ref<engine::GameObject> _qr;
    // The clearing question's lines as the screen was made with them, for when it asks again.
    // The clear-data question's texts as authored, shown in the language of the moment.
    std::string _clearQuestion, _clearWarning, _clearYes;
    bool _started = false;
};

}  // namespace game
