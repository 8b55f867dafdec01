// The publisher analytics service: game-started and game-finished reports. The latest reports
// are kept in memory and, once the front end has named a data folder, each is appended as one
// JSON line to analytics.log there, so the reports of a run can be read back. Neither grows
// without bound over a long session: memory keeps the latest kMaxReportsKept, and a log that
// reaches its size limit becomes analytics.log.1 (replacing the one before) and starts again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsReport {
    // "game_started" or "game_finished".
    std::string event;
    // Game started: the level text, when one was given.
    std::optional<std::string> level;
    // Game finished.
    bool levelComplete = false;
    float score = 0.0f;

    // The report's JSON line, without the newline.
    std::string ToJsonLine() const;
    // Reads one line back; none when it is not a report.
    static std::optional<AnalyticsReport> FromJsonLine(const std::string& line);

    bool operator==(const AnalyticsReport&) const = default;
};

class PublisherAnalytics {
public:
    static constexpr const char* kLogFileName = "analytics.log";
    static constexpr const char* kPreviousLogFileName = "analytics.log.1";
    static constexpr std::size_t kMaxReportsKept = 256;
    static constexpr std::uintmax_t kDefaultLogLimitBytes = std::uintmax_t{1} << 20;

    static PublisherAnalytics& instance();

    void GameStarted(std::optional<std::string> level = std::nullopt);
    void GameFinished(bool levelComplete, float score);

    // The folder the log goes to, created if missing; an empty path keeps reports in memory only.
    void SetDataFolder(std::filesystem::path folder);
    const std::filesystem::path& dataFolder() const { return folder_; }
    // The log file, or an empty path while no folder is set.
    std::filesystem::path logPath() const;

    // The latest reports of this run (at most kMaxReportsKept), oldest first.
    const std::deque<AnalyticsReport>& reports() const { return reports_; }
    // Every report of this run, also those no longer kept.
    std::uint64_t reportCount() const { return reportCount_; }

    // The size at which the log is rotated before the next line is appended.
    void SetLogLimit(std::uintmax_t bytes) { logLimit_ = bytes; }

    // Forgets the reports and the folder (for tests and a fresh run); the log file stays.
    void Reset();

private:
    friend class SceneContext;
    PublisherAnalytics() = default;
    void Report(AnalyticsReport report);
    void Append(const AnalyticsReport& report);
    void RotateIfFull();

    std::deque<AnalyticsReport> reports_;
    std::uint64_t reportCount_ = 0;
    std::uintmax_t logLimit_ = kDefaultLogLimitBytes;
    std::filesystem::path folder_;
};

}  // namespace engine
