// The last copied text and the front end's hook.
#include "engine/services/Clipboard.h"

namespace engine {

Clipboard& Clipboard::instance() {
    static Clipboard clipboard;
    return clipboard;
}

void Clipboard::Copy(const std::string& text) {
    last_ = text;
    copyFailed_ = false;
    if (hook_) hook_(text);
}

void Clipboard::Reset() {
    last_.clear();
    copyFailed_ = false;
    hook_ = nullptr;
    pasteHook_ = nullptr;
}

}  // namespace engine
