// Analytics reports: kept in memory and appended to the log file as JSON lines.
#include "engine/services/PublisherAnalytics.h"

#include "engine/core/SceneContext.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ShortestFloat.h"

namespace engine {

namespace {
constexpr const char* kGameStarted = "game_started";
constexpr const char* kGameFinished = "game_finished";

// The float's shortest decimal form as a double, so 0.1f is logged as 0.1 and not as the
// double nearest to it.
double ShortestDouble(float value) { return ShortestFloat(value); }
}  // namespace

std::string AnalyticsReport::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["event"] = event;
    if (event == kGameStarted) {
        j["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    } else {
        j["levelComplete"] = levelComplete;
        j["score"] = ShortestDouble(score);
    }
    return j.dump();
}

std::optional<AnalyticsReport> AnalyticsReport::FromJsonLine(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("event") || !j["event"].is_string()) return std::nullopt;
    AnalyticsReport r;
    r.event = j["event"].get<std::string>();
    if (r.event == kGameStarted) {
        if (j.contains("level") && j["level"].is_string()) r.level = j["level"].get<std::string>();
        return r;
    }
    if (r.event == kGameFinished && j.contains("levelComplete") && j["levelComplete"].is_boolean() &&
        j.contains("score") && j["score"].is_number()) {
        r.levelComplete = j["levelComplete"].get<bool>();
        r.score = j["score"].get<float>();
        return r;
    }
    return std::nullopt;
}

PublisherAnalytics& PublisherAnalytics::instance() { return SceneContext::Current().GetInherited<PublisherAnalytics>(); }

void PublisherAnalytics::GameStarted(std::optional<std::string> level) {
    AnalyticsReport r;
    r.event = kGameStarted;
    r.level = std::move(level);
    Report(std::move(r));
}

void PublisherAnalytics::GameFinished(bool levelComplete, float score) {
    AnalyticsReport r;
    r.event = kGameFinished;
    r.levelComplete = levelComplete;
    r.score = score;
    Report(std::move(r));
}

void PublisherAnalytics::SetDataFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) Log::Error("Analytics: cannot create the data folder " + folder_.string() + ": " + ec.message());
}

std::filesystem::path PublisherAnalytics::logPath() const {
    return folder_.empty() ? std::filesystem::path{} : folder_ / kLogFileName;
}

void PublisherAnalytics::Reset() {
    reports_.clear();
    reportCount_ = 0;
    logLimit_ = kDefaultLogLimitBytes;
    folder_.clear();
}

void PublisherAnalytics::Report(AnalyticsReport report) {
    ++reportCount_;
    reports_.push_back(std::move(report));
    if (reports_.size() > kMaxReportsKept) reports_.pop_front();
    Append(reports_.back());
}

void PublisherAnalytics::RotateIfFull() {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(logPath(), ec);
    if (ec || size < logLimit_) return;
    std::filesystem::rename(logPath(), folder_ / kPreviousLogFileName, ec);
    if (ec) Log::Error("Analytics: cannot rotate " + logPath().string() + ": " + ec.message());
}

void PublisherAnalytics::Append(const AnalyticsReport& report) {
    if (folder_.empty()) return;
    RotateIfFull();
    std::ofstream out(logPath(), std::ios::app | std::ios::binary);
    out << report.ToJsonLine() << '\n';
    out.flush();
    // A lost report must not stop the game; say so and keep it in memory.
    if (!out) Log::Error("Analytics: cannot write to " + logPath().string());
}

}  // namespace engine
