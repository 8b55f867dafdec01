// The platform's clipboard, where it has one. The engine keeps the last text handed to it; a
// front end with a clipboard hooks in to receive the text, the others leave it unhooked.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Clipboard {
public:
    using Hook = std::function<void(const std::string&)>;
    // Gives the text the platform's clipboard holds now (or what the player typed where the
    // platform cannot hand it over).
    using PasteHook = std::function<std::string()>;

    static Clipboard& instance();

    void Copy(const std::string& text);
    // The last text copied in this run; empty before the first copy.
    const std::string& lastCopied() const { return last_; }
    // A front end whose platform refused the last copy says so, perhaps a while after it
    // (a browser answers later); the next copy starts hopeful again.
    void ReportCopyFailed() { copyFailed_ = true; }
    bool copyFailed() const { return copyFailed_; }

    // Called with every copied text; an empty hook removes it.
    void SetHook(Hook hook) { hook_ = std::move(hook); }
    bool hooked() const { return static_cast<bool>(hook_); }

    // The text to paste: the paste hook's where one is set, else the last text copied here.
    std::string Paste() const { return pasteHook_ ? pasteHook_() : last_; }
    void SetPasteHook(PasteHook hook) { pasteHook_ = std::move(hook); }

    // Back to the start state (for tests and a fresh run).
    void Reset();

private:
    Clipboard() = default;

    std::string last_;
    bool copyFailed_ = false;
    Hook hook_;
    PasteHook pasteHook_;
};

}  // namespace engine
