// Analytics reports are kept in memory and appended to the log as JSON lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/PublisherAnalytics.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsReport;
using engine::PublisherAnalytics;

// Sends game reports to the process-wide analytics instance and reads the log file back to compare
// it with the reports held in memory. The fixture resets that instance around each test and gives
// the test a folder of its own, which a test must pass to SetDataFolder before anything is
// written. The later tests put obstacles in the log's place or send enough reports to force the
// log to rotate.
std::vector<std::string> ReadLines(const fs::path& path) {
    // A file that cannot be opened yields no lines, so the size checks in the tests also catch a
    // missing log.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Analytics : ::testing::Test {
    PublisherAnalytics& analytics = PublisherAnalytics::instance();
    fs::path folder;

    void SetUp() override {
        analytics.Reset();
        // The test name and process id keep test processes running at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("wobbly-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        // Leftovers from a process that had the same id would otherwise add lines to the counts.
        fs::remove_all(folder);
    }
    void TearDown() override {
        analytics.Reset();
        fs::remove_all(folder);
    }
};

TEST_F(Analytics, WritesOneReadableJsonLinePerReport) {
    // Neither this folder nor its parent exists yet, so the log can only appear if both are
    // created on the way.
    analytics.SetDataFolder(folder / "data");
    analytics.GameStarted();
    analytics.GameStarted("3");
    analytics.GameFinished(true, 7.0f);
    analytics.GameFinished(false, 0.1f);

    const std::vector<std::string> lines = ReadLines(folder / "data" / "analytics.log");
    ASSERT_EQ(lines.size(), 4u);
    // A start without a level is written as null, not left out, which keeps it apart from a level
    // with an empty name.
    EXPECT_EQ(lines[0], R"({"event":"game_started","level":null})");
    EXPECT_EQ(lines[2], R"({"event":"game_finished","levelComplete":true,"score":7.0})");
    // The float 0.1 must be printed in its short form; widened to double it would show as
    // 0.10000000149.
    EXPECT_EQ(lines[3], R"({"event":"game_finished","levelComplete":false,"score":0.1})");

    ASSERT_EQ(analytics.reports().size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto read = AnalyticsReport::FromJsonLine(lines[i]);
        ASSERT_TRUE(read.has_value()) << lines[i];
        EXPECT_EQ(*read, analytics.reports()[i]) << lines[i];
    }
    EXPECT_EQ(analytics.reports()[1].level, std::optional<std::string>("3"));
    EXPECT_FALSE(analytics.reports()[3].levelComplete);
}

TEST_F(Analytics, AppendsToTheLogOfAnEarlierRun) {
    analytics.SetDataFolder(folder);
    analytics.GameStarted();
    // Reset stands in for a new run: it clears the reports in memory but leaves the file, hence
    // two lines on disk and one report below.
    analytics.Reset();
    analytics.SetDataFolder(folder);
    analytics.GameFinished(true, 1.0f);
    EXPECT_EQ(ReadLines(folder / "analytics.log").size(), 2u);
    EXPECT_EQ(analytics.reports().size(), 1u);
}

TEST_F(Analytics, WithoutAFolderKeepsReportsInMemoryOnly) {
    analytics.GameFinished(true, 4.0f);
    EXPECT_EQ(analytics.reports().size(), 1u);
    EXPECT_TRUE(analytics.logPath().empty());
    // The fixture only works out the path, so the folder would exist here only if the service had
    // made it.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(Analytics, UnwritableFolderLogsAnErrorAndKeepsTheReport) {
    fs::create_directories(folder);
    // An ordinary file in the folder's place makes creating a log beneath it fail, whatever rights
    // the test runs with.
    std::ofstream(folder / "not-a-folder") << "x";
    engine::Log::Capture capture;
    analytics.SetDataFolder(folder / "not-a-folder");
    analytics.GameStarted();
    EXPECT_EQ(analytics.reports().size(), 1u);
    EXPECT_TRUE(capture.ContainsError("Analytics")) << "the failure is said, not swallowed";
}

// A pipe nobody reads once stalled the first report, and so the start, for ever.
TEST_F(Analytics, APipeOrADeviceAtTheLogIsKeptAsideAndAFreshLogBegun) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link to /dev/null");
        // The first pass leaves a regular log and the file kept aside; with the log still there,
        // creating the link in the second pass would throw.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path log = folder / PublisherAnalytics::kLogFileName;
        if (pipe) {
            ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
        } else {
            fs::create_symlink("/dev/null", log);
        }
        // symlink_status does not follow links, so the second pass records the link itself and not
        // the device behind it. The same call below shows that the very object was renamed.
        const fs::file_type planted = fs::symlink_status(log).type();
        analytics.SetDataFolder(folder);
        engine::Log::Capture capture;
        analytics.GameStarted("1");
        analytics.GameStarted("2");
        // Two reports but one message: the second report finds the fresh regular log and has
        // nothing to complain about.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.ContainsError("is not a regular file; kept it as " + log.string() + ".damaged-1"));
        EXPECT_EQ(fs::symlink_status(log.string() + ".damaged-1").type(), planted);
        EXPECT_EQ(ReadLines(log).size(), 2u) << "both reports reach the fresh log";
    }
}

TEST_F(Analytics, NeitherMemoryNorTheLogGrowsWithoutBound) {
    analytics.SetDataFolder(folder);
    analytics.SetLogLimit(1000);
    // Each round sends two reports, six times the number kept in memory in total.
    const std::size_t rounds = 3 * PublisherAnalytics::kMaxReportsKept;
    for (std::size_t i = 0; i < rounds; ++i) {
        analytics.GameStarted();
        analytics.GameFinished(i % 2 == 0, static_cast<float>(i));
    }
    EXPECT_EQ(analytics.reportCount(), 2 * rounds);
    ASSERT_EQ(analytics.reports().size(), PublisherAnalytics::kMaxReportsKept);
    // The last round has the index rounds - 1. The expected false needs that index to be odd, so
    // kMaxReportsKept has to stay an even number for this line to hold.
    EXPECT_EQ(analytics.reports().back(), (AnalyticsReport{"game_finished", std::nullopt, false, static_cast<float>(rounds - 1)}))
        << "the latest reports are the ones kept";

    const fs::path log = folder / PublisherAnalytics::kLogFileName;
    const fs::path previous = folder / PublisherAnalytics::kPreviousLogFileName;
    // The limit may be overrun by the line that crosses it; the extra 100 bytes leave room for one
    // such line.
    EXPECT_LT(fs::file_size(log), 1000u + 100u);
    // The previous log must have reached the limit, which shows that rotation did not come early.
    EXPECT_GE(fs::file_size(previous), 1000u);
    EXPECT_LT(fs::file_size(previous), 1000u + 100u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "one previous file only";
    // Rotation cuts between lines: the newest line of all closes the current log.
    const std::vector<std::string> lines = ReadLines(log);
    ASSERT_FALSE(lines.empty());
    // The parsed line is an optional; comparing it with a plain report also fails if the line
    // could not be read.
    EXPECT_EQ(AnalyticsReport::FromJsonLine(lines.back()), analytics.reports().back());
    for (const std::string& line : ReadLines(previous)) EXPECT_TRUE(AnalyticsReport::FromJsonLine(line).has_value()) << line;
}

// Covers empty text, broken JSON, JSON that is not an object, fields of the wrong type and an
// unknown event name. Each must give an empty result and not an exception.
TEST(AnalyticsReport, LinesThatAreNoReportReadAsNone) {
    for (const char* line : {"", "not json", "[]", R"({"event":1})", R"({"event":"game_finished","score":"x"})",
                             R"({"event":"something_else"})"})
        EXPECT_FALSE(AnalyticsReport::FromJsonLine(line).has_value()) << line;
}

}  // namespace
