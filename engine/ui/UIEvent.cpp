// Identity of UI callbacks and the in-order invocation of a UI event.
#include "engine/ui/UIEvent.h"

#include <algorithm>
#include <cstring>

namespace engine {

bool operator==(const UIAction& a, const UIAction& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case UIAction::Kind::Anonymous:
            return false;
        case UIAction::Kind::Function:
            return a.function_ == b.function_;
        case UIAction::Kind::Keyed:
            return a.key_ == b.key_;
        case UIAction::Kind::Bound:
            return a.object_ == b.object_ && *a.type_ == *b.type_ && a.method_ == b.method_;
    }
    return false;
}

void UIEvent::RemoveListener(const UIAction& action) {
    std::erase_if(listeners_, [&](const UIAction& l) { return l == action; });
}

bool UIEvent::HasListener(const UIAction& action) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const UIAction& l) { return l == action; });
}

void UIEvent::Invoke() const {
    // A listener may add or remove listeners, or destroy the event's owner: call from a copy.
    const std::vector<UIAction> snapshot = listeners_;
    for (const UIAction& l : snapshot) l();
}

}  // namespace engine
