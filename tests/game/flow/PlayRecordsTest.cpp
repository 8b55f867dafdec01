// The daily board's date, seed and share line, and the statistics' counting and their form in
// the preference store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/io/PreferenceStore.h"
#include "game/flow/DailyBoard.h"
#include "engine/core/Log.h"
#include "game/flow/Difficulty.h"
#include "game/flow/KeptDailyRound.h"
#include "game/flow/Statistics.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

TEST(DailyBoard, DatesOfMomentsInUtc) {
    // The second before 1970 needs division that rounds down: -1 / 86400 truncates to day 0, which
    // would wrongly give 1970-01-01. 1798156800 is exactly 20812 days, so one second less still
    // belongs to the day before.
    const struct {
        std::int64_t seconds;
        const char* date;
    } cases[] = {
        {0, "1970-01-01"},
        {-1, "1969-12-31"},
        {951782400, "2000-02-29"},           // a leap day of a year divisible by 400
        {1798156799, "2026-12-24"},          // the last second of a day
        {1798156800, "2026-12-25"},          // and the first of the next
        {4107542400, "2100-03-01"},          // 2100 has no 29 February
    };
    for (const auto& c : cases) EXPECT_EQ(daily::DateOf(c.seconds), c.date) << c.seconds;
}

TEST(DailyBoard, OnlyCalendarDatesAreDates) {
    // Of the century years, 2000 has a leap day because it divides by 400, while 1900 in the list
    // below has none. Year 1 is the earliest taken.
    for (const char* good : {"2026-12-24", "2024-02-29", "2000-02-29", "0001-01-01"}) EXPECT_TRUE(daily::IsDate(good)) << good;
    // The whole text must match the form: months and days need two digits, a blank at the end is
    // refused, and so is anything that merely looks like a path.
    for (const char* bad : {"", "2026-12-32", "2026-13-01", "2026-00-10", "2025-02-29", "1900-02-29", "2026-1-24",
                            "2026/12/24", "2026-12-24 ", "../../etc", "0000-01-01"})
        EXPECT_FALSE(daily::IsDate(bad)) << bad;
}

TEST(DailyBoard, EachDayHasItsOwnFixedSeed) {
    EXPECT_EQ(daily::SeedFor("2026-12-24"), daily::SeedFor("2026-12-24"));
    EXPECT_NE(daily::SeedFor("2026-12-24"), daily::SeedFor("2026-12-25"));
    // Fixed arithmetic: the same number on every platform and in every build.
    EXPECT_EQ(daily::SeedFor("2026-12-24"), 52379145u);
}

TEST(DailyBoard, TheShareTextGroupsThousandsAndTellsTheStreak) {
    EXPECT_EQ(daily::ShareText({"2026-12-24", 1234, 8, 3}),
              "Wobbly Ten daily 2026-12-24: 1,234 points, highest block 8, streak 3");
}

TEST(DailyBoard, DaysBeforeAndAfterCrossMonthsYearsAndLeapDays) {
    // Each pair is checked in both directions. The list includes both sides of 1970 and the day on
    // which 32-bit seconds run out, besides leap days present in 2000 and 2024 and absent in 2026
    // and 2100.
    const struct {
        const char* day;
        const char* next;
    } cases[] = {
        {"2026-12-31", "2027-01-01"}, {"2024-02-28", "2024-02-29"}, {"2024-02-29", "2024-03-01"},
        {"2026-02-28", "2026-03-01"}, {"2100-02-28", "2100-03-01"}, {"2000-02-28", "2000-02-29"},
        {"1969-12-31", "1970-01-01"}, {"2038-01-19", "2038-01-20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(daily::NextDay(c.day), c.next) << c.day;
        EXPECT_EQ(daily::PreviousDay(c.next), c.day) << c.next;
    }
    // Text that is no date gives an empty string, not a guess at a neighbouring day.
    EXPECT_EQ(daily::NextDay("not a day"), "");
}

TEST(Difficulty, NamesReadBackAndOthersAreRefused) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) EXPECT_EQ(ParseDifficulty(ToString(d)), d);
    // Names are compared exactly, so the stored name of this level is not spelled with a capital.
    EXPECT_FALSE(ParseDifficulty("Hard"));
    EXPECT_FALSE(ParseDifficulty(""));
}

class DailyStore : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the name keeps test runs side by side from sharing a file. The file
        // itself is not made here, so each test begins with a store that has none.
        file_ = fs::temp_directory_path() / ("wobbly_daily_" + std::to_string(std::random_device{}()) + ".json");
    }
    void TearDown() override { fs::remove(file_); }

    fs::path file_;
};

TEST_F(DailyStore, ADayKeepsItsFirstScoredResult) {
    engine::PreferenceStore store(file_);
    EXPECT_FALSE(daily::ScoredResult(store, "2026-12-24"));
    daily::RecordScored(store, "2026-12-24", {1200, 8});
    // The better second result is ignored: a scored day is played once, so 1200 stays although
    // 5000 is higher.
    daily::RecordScored(store, "2026-12-24", {5000, 10});
    // A second store opened on the same file proves that the result reached the disk and not just
    // the first store's memory.
    EXPECT_EQ(daily::ScoredResult(engine::PreferenceStore(file_), "2026-12-24"), (daily::DayResult{1200, 8}));
    EXPECT_EQ(daily::StreakOn(store, "2026-12-24"), (daily::Streak{1, 1})) << "a second result is no second day";
}

// Scored days in the order played, then the streak as it stands on a day.
TEST_F(DailyStore, StreaksCountConsecutiveScoredDays) {
    // A streak is the current run, then the best. With the 22nd and 23rd scored, the 24th still
    // shows 2, since today can yet be played; on the 25th the run is 0 and the best stays 2.
    // Scoring the 23rd after the 24th joins nothing, because days count in the order played.
    const struct {
        const char* what;
        std::vector<const char*> scored;
        const char* today;
        daily::Streak expected;
    } cases[] = {
        {"none yet", {}, "2026-12-24", {0, 0}},
        {"three days running", {"2026-12-22", "2026-12-23", "2026-12-24"}, "2026-12-24", {3, 3}},
        {"today not played yet", {"2026-12-22", "2026-12-23"}, "2026-12-24", {2, 2}},
        {"a missed day breaks it", {"2026-12-22", "2026-12-23"}, "2026-12-25", {0, 2}},
        {"a new streak after a gap", {"2026-12-20", "2026-12-21", "2026-12-22", "2026-12-24"}, "2026-12-24", {1, 3}},
        {"across a year's end", {"2026-12-31", "2027-01-01"}, "2027-01-01", {2, 2}},
        {"across a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", {3, 3}},
        {"an earlier day played late does not join", {"2026-12-24", "2026-12-23"}, "2026-12-24", {1, 1}},
    };
    for (const auto& c : cases) {
        // Every case must start from no file; the days of the case before would otherwise lengthen
        // its streaks.
        fs::remove(file_);
        engine::PreferenceStore store(file_);
        for (const char* day : c.scored) daily::RecordScored(store, day, {100, 5});
        EXPECT_EQ(daily::StreakOn(engine::PreferenceStore(file_), c.today), c.expected) << c.what;
    }
}

TEST_F(DailyStore, AKeptDailyRoundReadsBackAndADamagedOneIsDroppedWithAMessage) {
    {
        // This scope ends the store before the damaged texts are tried on the same file.
        engine::PreferenceStore store(file_);
        EXPECT_FALSE(KeptDailyRound::Load(store));
        const KeptDailyRound kept{"2026-12-24", true, false, 350, {TileData({1.0f, 0.0f, 2.0f}, false, 7, {0, 1})}};
        kept.Save(store);
        EXPECT_EQ(KeptDailyRound::Load(store), kept);
        KeptDailyRound::Clear(store);
        EXPECT_FALSE(KeptDailyRound::Load(store));

        // Its sequence and recording come back too; the scored try set aside has a slot of its own.
        KeptDailyRound resumable = kept;
        resumable.draws = 123'456;
        resumable.replay = "code";
        // The two slots are independent: the ordinary one was cleared above and must stay empty
        // after this save.
        resumable.Save(store, KeptDailyRound::Slot::ScoredTry);
        EXPECT_FALSE(KeptDailyRound::Load(store));
        EXPECT_EQ(KeptDailyRound::Load(store, KeptDailyRound::Slot::ScoredTry), resumable);
        // A round kept before either was noted still reads, without them.
        store.SetString("daily.round", R"({"date":"2026-12-24","scored":true,"playing":true,"score":9,"tiles":[]})");
        const auto old = KeptDailyRound::Load(store);
        ASSERT_TRUE(old);
        EXPECT_EQ(old->score, 9);
        // A missing count of draws stays absent and is not read as zero, so a caller can tell that
        // none was noted.
        EXPECT_FALSE(old->draws);
        EXPECT_EQ(old->replay, "");
    }
    // Each text breaks one rule: a 30 February, a number where a boolean belongs, a negative
    // score, a tile value that is text, a missing tile list, a negative or far too large count of
    // draws, a replay that is no string, and brackets nested very deep. One bad member refuses the
    // whole round, unlike the statistics below.
    const char* const damaged[] = {
        "",
        "not json",
        R"({"date":"2026-02-30","scored":true,"playing":true,"score":0,"tiles":[]})",
        R"({"date":"2026-12-24","scored":1,"playing":true,"score":0,"tiles":[]})",
        R"({"date":"2026-12-24","scored":true,"playing":true,"score":-5,"tiles":[]})",
        R"({"date":"2026-12-24","scored":true,"playing":true,"score":0,"tiles":[{"blockValue":"x"}]})",
        R"({"date":"2026-12-24","scored":true,"playing":true,"score":0})",
        R"({"date":"2026-12-24","scored":true,"playing":true,"score":0,"tiles":[],"draws":-1})",
        R"({"date":"2026-12-24","scored":true,"playing":true,"score":0,"tiles":[],"draws":1e300})",
        R"({"date":"2026-12-24","scored":true,"playing":true,"score":0,"tiles":[],"draws":18446744073709551615})",
        R"({"date":"2026-12-24","scored":true,"playing":true,"score":0,"tiles":[],"replay":7})",
        R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
    };
    for (const char* text : damaged) {
        // The key is set afresh for each text, since loading a damaged round removes it.
        engine::PreferenceStore store(file_);
        store.SetString("daily.round", text);
        engine::Log::Capture log;
        EXPECT_FALSE(KeptDailyRound::Load(store)) << text;
        EXPECT_TRUE(log.ContainsError("daily round in progress could not be read")) << text;
        EXPECT_FALSE(store.HasKey("daily.round")) << "dropped, so that it is not read again: " << text;
    }
}

class StatisticsStore : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("wobbly_stats_" + std::to_string(std::random_device{}()) + ".json");
    }
    void TearDown() override { fs::remove(file_); }
    // Each call opens the file anew, so a value read through a second Store() must have been
    // written to disk by the first.
    engine::PreferenceStore Store() const { return engine::PreferenceStore(file_); }

    fs::path file_;
};

TEST_F(StatisticsStore, RoundsCountStreaksAndTheChartKeepsTheLatestFifty) {
    // The rounds are won, won, lost, won, which moves the streak through 1, 2, 0 and 1 and leaves
    // 2 as the best. Three wins in four rounds give 0.75, and only the second round was a daily
    // one.
    Statistics s;
    s.Record({true, 900, 10, false});
    s.Record({true, 1500, 10, true});
    s.Record({false, 300, 7, false});
    s.Record({true, 200, 10, false});
    EXPECT_EQ(s.roundsPlayed, 4);
    EXPECT_EQ(s.roundsWon, 3);
    EXPECT_DOUBLE_EQ(s.WinRate(), 0.75);
    EXPECT_EQ(s.currentStreak, 1);
    EXPECT_EQ(s.bestStreak, 2);
    EXPECT_EQ(s.bestScore, 1500);
    EXPECT_EQ(s.highestBlock, 10);
    EXPECT_EQ(s.dailyPlayed, 1);
    // Oldest first, with lost rounds included.
    EXPECT_EQ(s.recentHighest, (std::vector<std::int32_t>{10, 10, 7, 10}));

    // With the four above this makes 64 rounds, so the first 14 drop out: those four and i from 0
    // to 9. The oldest one left is i = 10 with block 2, the newest i = 59 with block 6.
    for (int i = 0; i < 60; ++i) s.Record({false, 0, 1 + i % 9, false});
    ASSERT_EQ(s.recentHighest.size(), Statistics::kRecentRounds);
    EXPECT_EQ(s.recentHighest.back(), 1 + 59 % 9);
    EXPECT_EQ(s.recentHighest.front(), 1 + 10 % 9);

    engine::PreferenceStore store = Store();
    s.Save(store);
    EXPECT_EQ(Statistics::Load(Store()), s);
}

TEST_F(StatisticsStore, DamagedEntriesReadAsNothingRatherThanNonsense) {
    EXPECT_EQ(Statistics::Load(Store()), Statistics{}) << "no file: no rounds";
    // The stream is a temporary and closes at the end of this statement, so the text is in the
    // file before it is loaded.
    std::ofstream(file_) << R"({"stats.roundsPlayed": -4, "stats.roundsWon": "many", "stats.bestScore": 700,
        "stats.currentStreak": 5, "stats.bestStreak": 2, "stats.recentHighest": "3,x,,9,-2,10"})";
    const Statistics s = Statistics::Load(Store());
    // Each entry is judged alone: the negative count and the text become zero, while the valid
    // best score beside them is kept.
    EXPECT_EQ(s.roundsPlayed, 0);
    EXPECT_EQ(s.roundsWon, 0);
    EXPECT_EQ(s.bestScore, 700);
    EXPECT_EQ(s.bestStreak, 5) << "a best streak is never below the current one";
    // From "3,x,,9,-2,10" the letter, the empty place and the negative number are left out, and
    // the rest keep their order.
    EXPECT_EQ(s.recentHighest, (std::vector<std::int32_t>{3, 9, 10}));
}

TEST_F(StatisticsStore, TheDailyBestIsKeptPerDay) {
    engine::PreferenceStore store = Store();
    // The call returns the day's best after recording, not the score passed in: 500 after 800
    // still gives 800, while the next day starts from nothing and returns its own 100.
    EXPECT_EQ(daily::RecordScore(store, "2026-12-24", 800), 800);
    EXPECT_EQ(daily::RecordScore(store, "2026-12-24", 500), 800);
    EXPECT_EQ(daily::RecordScore(store, "2026-12-25", 100), 100);
    EXPECT_EQ(daily::BestScore(Store(), "2026-12-24"), 800);
    // A day without a score reads as zero.
    EXPECT_EQ(daily::BestScore(Store(), "2026-12-26"), 0);
}

}  // namespace
