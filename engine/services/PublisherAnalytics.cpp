// Analytics reports: kept in memory and appended to the log file as JSON lines.
#include "engine/services/PublisherAnalytics.h"

#include "engine/core/SceneContext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ShortestFloat.h"
#include "engine/io/AtomicFile.h"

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
    // The same JSON type and text adapter as every other reader, so the program holds one parser.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::string_view(line), nullptr, false);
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

namespace {

// Opens the log for appending without blocking: a pipe planted at its path would otherwise
// stall the game at its first report. -1 with ENXIO for a pipe nobody reads.
int OpenForAppend(const std::string& path, bool& regular) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    struct stat info {};
    regular = fd >= 0 ? ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) : errno != ENXIO;
    return fd;
}

bool WriteLine(int fd, const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

void PublisherAnalytics::Append(const AnalyticsReport& report) {
    if (folder_.empty()) return;
    RotateIfFull();
    const std::string path = logPath().string();
    bool regular = true;
    int fd = OpenForAppend(path, regular);
    if (!regular) {
        // A pipe or a device is no log: kept aside like any damaged file, and a fresh log begun.
        if (fd >= 0) ::close(fd);
        fd = -1;
        try {
            const std::string kept = AtomicFile::MoveAside(path, ".damaged-");
            Log::Error("Analytics: " + path + " is not a regular file; kept it as " + kept + " and began a fresh log.");
            fd = OpenForAppend(path, regular);
        } catch (const std::system_error& e) {
            Log::Error("Analytics: " + path + " is not a regular file and could not be kept aside (" + e.what() + ")");
        }
    }
    const bool written = fd >= 0 && regular && WriteLine(fd, report.ToJsonLine() + "\n");
    if (fd >= 0) ::close(fd);
    // A lost report must not stop the game; say so and keep it in memory.
    if (!written) Log::Error("Analytics: cannot write to " + path);
}

}  // namespace engine
