// A label whose text is one of the game's texts: it shows the current language's translation
// and follows a change of language while it is on screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
}

namespace game {

class LocalizedText : public engine::Component {
public:
    // Shows msgid's translation in the label and keeps it translated.
    static LocalizedText& On(engine::TextLabel& label, std::string msgid);

    const std::string& msgid() const { return msgid_; }

protected:
    void Update() override;

private:
    void Show();

    engine::Ref<engine::TextLabel> label_;
    std::string msgid_;
    // What this wrote last: once a panel writes something else there, the label is the
    // panel's and a change of language is the panel's to follow.
    std::string shown_;
    std::uint32_t version_ = 0;
};

// Whether the language changed since the last call; the first call says yes. A panel that
// writes its own texts asks this in its update.
class LanguageWatch {
public:
    bool Changed();

private:
    bool seen_ = false;
    std::uint32_t version_ = 0;
};

}  // namespace game
