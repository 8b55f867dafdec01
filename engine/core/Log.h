// The engine's log: ordinary and error lines of plain text.
// Lines go to a sink (standard error by default; front ends may replace it). While a
// Log::Capture is alive, lines are collected there instead, so tests can read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    struct Line {
        bool error = false;
        std::string text;
    };
    using Sink = std::function<void(const Line&)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Replaces where lines go when nothing captures them; an empty sink restores the default.
    static void SetSink(Sink sink);

    // Collects every line written while it lives (the innermost capture wins).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Line>& lines() const { return lines_; }
        bool Contains(std::string_view text) const;
        bool ContainsError(std::string_view text) const;
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<Line> lines_;
        Capture* outer_ = nullptr;
    };

private:
    static void Write(Line line);
};

}  // namespace engine
