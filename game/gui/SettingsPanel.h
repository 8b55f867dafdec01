// The settings popup: one row per setting, each with a button that shows the current choice
// and moves on to the next; "clear all data" asks once more before it does anything; the
// done button closes the popup.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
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
    };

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

    // The row's button, or nullptr for a name the panel has no row for.
    engine::Button* ButtonFor(const std::string& name) const;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowChoices();
};

}  // namespace game
