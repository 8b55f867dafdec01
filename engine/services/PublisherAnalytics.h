// The publisher analytics service: game-started and game-finished reports. Each report is
// kept in memory and, once the front end has named a data folder, appended as one JSON line
// to analytics.log there, so the reports of a run can be read back.
#pragma once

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

    static PublisherAnalytics& instance();

    void GameStarted(std::optional<std::string> level = std::nullopt);
    void GameFinished(bool levelComplete, float score);

    // The folder the log goes to, created if missing; an empty path keeps reports in memory only.
    void SetDataFolder(std::filesystem::path folder);
    const std::filesystem::path& dataFolder() const { return folder_; }
    // The log file, or an empty path while no folder is set.
    std::filesystem::path logPath() const;

    // Every report of this run, oldest first.
    const std::vector<AnalyticsReport>& reports() const { return reports_; }

    // Forgets the reports and the folder (for tests and a fresh run); the log file stays.
    void Reset();

private:
    friend class SceneContext;
    PublisherAnalytics() = default;
    void Report(AnalyticsReport report);
    void Append(const AnalyticsReport& report);

    std::vector<AnalyticsReport> reports_;
    std::filesystem::path folder_;
};

}  // namespace engine
