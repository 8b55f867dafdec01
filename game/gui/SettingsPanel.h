// The settings popup: one row per setting, each with a button that shows the current choice
// and moves on to the next; "clear all data" asks once more before it does anything; the
// done button closes the popup.
#pragma once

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
        // The button itself names the setting before its choice (a shared row).
        bool namesSetting = false;
    };

    // A switch's face when on and when off: far apart, so a glance tells them apart.
    engine::Color onColor{0.2f, 0.66f, 0.4f, 1.0f};
    engine::Color offColor{0.22f, 0.23f, 0.3f, 1.0f};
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

    // A press on a row: the next choice, or the question for the action.
    void Press(const std::string& name);
    void Close();
    void ConfirmClear();
    void CancelClear();
    bool asking() const;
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
};

}  // namespace game
