// The platform's share sheet, where it has one: a front end that can hand text to another app
// hooks in; without a hook nothing is shared and the caller copies instead.
#pragma once

#include <functional>
#include <string>

namespace engine {

class ShareSheet {
public:
    // True when the platform took the text to share.
    using Hook = std::function<bool(const std::string&)>;

    static ShareSheet& instance();

    // Whether a share sheet took the text; false without one.
    bool Share(const std::string& text);
    // The last text a share sheet took in this run; empty before.
    const std::string& lastShared() const { return last_; }
    // A front end whose sheet closed without sharing says so, a while after it opened (the
    // player closed it, or the browser turned it down); the next share starts hopeful again.
    void ReportNotShared() { notShared_ = true; }
    bool notShared() const { return notShared_; }

    void SetHook(Hook hook) { hook_ = std::move(hook); }
    bool hooked() const { return static_cast<bool>(hook_); }
    void Reset();

private:
    ShareSheet() = default;

    std::string last_;
    bool notShared_ = false;
    Hook hook_;
};

}  // namespace engine
