// Handing text to the front end's share sheet.
#include "engine/services/ShareSheet.h"

namespace engine {

ShareSheet& ShareSheet::instance() {
    static ShareSheet sheet;
    return sheet;
}

bool ShareSheet::Share(const std::string& text) {
    notShared_ = false;
    if (!hook_ || !hook_(text)) return false;
    last_ = text;
    return true;
}

void ShareSheet::Reset() {
    last_.clear();
    notShared_ = false;
    hook_ = nullptr;
}

}  // namespace engine
