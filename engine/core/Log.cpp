// The log's sink and capture stack.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
// Routes each line to a single place: the innermost live capture, else the installed sink, else
// standard error. Captures form a stack linked through outer_, with its top in a static pointer,
// so they have to be destroyed in reverse order of creation, as nested locals are. Neither static
// is guarded by a lock.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
Log::Capture*& InnermostCapture() {
    static Log::Capture* capture = nullptr;
    return capture;
}
}  // namespace

void Log::Info(std::string_view text) { Write({false, std::string(text)}); }
void Log::Error(std::string_view text) { Write({true, std::string(text)}); }

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Log::Write(Line line) {
    if (Capture* capture = InnermostCapture()) {
        capture->lines_.push_back(std::move(line));
        return;
    }
    // An empty std::function tests false, which is how an empty sink falls through to standard
    // error.
    if (CurrentSink()) {
        CurrentSink()(line);
        return;
    }
    std::fprintf(stderr, "%s%s\n", line.error ? "error: " : "", line.text.c_str());
}

Log::Capture::Capture() : outer_(InnermostCapture()) { InnermostCapture() = this; }
Log::Capture::~Capture() { InnermostCapture() = outer_; }

bool Log::Capture::Contains(std::string_view text) const {
    for (const Line& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Capture::ContainsError(std::string_view text) const {
    for (const Line& line : lines_)
        if (line.error && line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
