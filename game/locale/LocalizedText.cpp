// Keeping a label's text in the current language.
#include "game/locale/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/locale/Localization.h"

namespace game {

// Compares Localization's version with a remembered one, so that an unchanged language costs
// labels and LanguageWatch callers just a number comparison.
LocalizedText& LocalizedText::On(engine::TextLabel& label, std::string msgid) {
    auto& text = label.gameObject().AddComponent<LocalizedText>();
    text.label_ = engine::Ref<engine::TextLabel>(label);
    text.msgid_ = std::move(msgid);
    text.Show();
    return text;
}

void LocalizedText::Show() {
    engine::TextLabel* label = label_.get();
    if (!label) return;
    shown_ = Tr(msgid_);
    label->text = shown_;
    version_ = Localization::Current().version();
}

void LocalizedText::Update() {
    if (Localization::Current().version() == version_) return;
    const engine::TextLabel* label = label_.get();
    if (label && label->text == shown_) {
        Show();
    } else {
        // The version is noted even when the label is gone or holds another text, so that the
        // texts are compared once per change. Should the label hold shown_ again at a later
        // change, it is translated again.
        version_ = Localization::Current().version();
    }
}

bool LanguageWatch::Changed() {
    const std::uint32_t now = Localization::Current().version();
    if (seen_ && now == version_) return false;
    seen_ = true;
    version_ = now;
    return true;
}

}  // namespace game
