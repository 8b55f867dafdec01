// The player record's defaults and its score rule: total score to level and score within the
// level, and the "OnSetScore" event that carries them to the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/GameplayConfiguration.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/PlayerProgress.h"

namespace {

using game::Callback;
using game::GameplayConfiguration;
using game::Message;
using game::Messenger;
using game::MessengerInternal;
using game::PlayerProgress;

using Events = std::vector<std::pair<int, int>>;

// Each test starts with a level size of 100 and an empty record. The listener collects the pairs
// sent with OnSetScore, so a test can compare the record's fields with what the HUD is told.
class PlayerProgressScore : public ::testing::Test {
protected:
    void SetUp() override {
        SetScorePerLevel(100);
        // The callback holds a pointer to this fixture, so it must not be called after the test
        // object is gone.
        Messenger<int, int>::AddListener(Message::OnSetScore,
                                         Callback<int, int>::Keyed(this, [this](int s, int level) { events.emplace_back(s, level); }));
    }
    void TearDown() override {
        MessengerInternal::Cleanup();
        // The configuration is reached through one static instance, so a level size left here
        // would carry over into the next test.
        GameplayConfiguration::SetInstance(nullptr);
    }
    static void SetScorePerLevel(int size) {
        auto config = std::make_shared<GameplayConfiguration>();
        config->scorePerLevel = size;
        GameplayConfiguration::SetInstance(config);
    }

    PlayerProgress progress;
    Events events;
};

TEST(PlayerProgress, ANewRecordHasTheDefaults) {
    const PlayerProgress p;
    EXPECT_EQ(p.Level, 0);
    EXPECT_TRUE(p.musicOn && p.sfxOn && p.hapticOn);
    EXPECT_FALSE(p.tutorialDone || p.antiResurection);
    EXPECT_TRUE(p.tiles.empty());
    EXPECT_EQ(p.appQuitTime, 0.0);
    EXPECT_EQ(p.appQuitDateTime, game::DateTime{});
    // The shown level is one above the stored one, since the record counts levels from 0.
    EXPECT_EQ(p.GUILevel(), 1);
    EXPECT_EQ(p.NextGUILevel(), 2);
}

TEST(PlayerProgress, FillDataCountsTheQuitTimeInMinutesFromYearOne) {
    PlayerProgress p;
    p.appQuitTime = 1.5;
    p.FillData();
    // 1.5 minutes are 90 seconds, and at 10,000,000 ticks a second that makes 900,000,000.
    EXPECT_EQ(p.appQuitDateTime.ticks, 900'000'000);
    p.appQuitTime = 1e12;  // far beyond year 9999: held at the last moment instead of overflowing
    p.FillData();
    EXPECT_EQ(p.appQuitDateTime.ticks, game::DateTime::kMaxTicks);
}

TEST_F(PlayerProgressScore, SplitsTheTotalIntoLevelAndScoreWithinIt) {
    struct Case {
        int total, score, level;
    };
    // 99 and 100 lie on either side of a level's edge. The closing 0 comes after 250, so the level
    // must also fall from 2 back to 0.
    const Case cases[] = {{0, 0, 0}, {99, 99, 0}, {100, 0, 1}, {250, 50, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        events.clear();
        progress.SetScore(c.total);
        EXPECT_EQ(progress.score, c.score) << c.total;
        EXPECT_EQ(progress.Level, c.level) << c.total;
        EXPECT_EQ(progress.Level * 100 + progress.score, c.total);
        // One call sends exactly one event, and its level counts from 1: a total of 250 gives {50,
        // 3}.
        EXPECT_EQ(events, (Events{{c.score, c.level + 1}})) << c.total;
    }
}

TEST_F(PlayerProgressScore, TheLevelComesFromTheTotalOnEveryCall) {
    progress.SetScore(250);
    EXPECT_EQ(progress.GUILevel(), 3);
    EXPECT_EQ(progress.NextGUILevel(), 4);
    progress.Level = 9;  // as the next-level step raises it
    progress.SetScore(0);  // a lost round
    EXPECT_EQ(progress.Level, 0);
    EXPECT_EQ(events.back(), std::make_pair(0, 1));
    // With levels of 40, a total of 250 fills six (240) and leaves 10.
    SetScorePerLevel(40);  // the level size is read anew on every call
    progress.SetScore(250);
    EXPECT_EQ(progress.Level, 6);
    EXPECT_EQ(progress.score, 10);
}

TEST_F(PlayerProgressScore, ALevelSizeOfZeroChangesNothingAndSaysSo) {
    progress.SetScore(250);
    events.clear();
    SetScorePerLevel(0);
    engine::Log::Capture log;
    progress.SetScore(400);
    // Both fields still hold the split of 250. The size has to be checked before dividing, as an
    // integer division by zero is undefined.
    EXPECT_EQ(progress.score, 50);
    EXPECT_EQ(progress.Level, 2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.ContainsError("scorePerLevel"));
}

TEST_F(PlayerProgressScore, TheBestScoreIsTheHighestTotalEverSetAndALossNeverLowersIt) {
    progress.bestScore = 120;
    // 249 and 251 sit just below and just above the best of 250, and the 0 between them is the
    // lost round.
    const std::pair<int, int> steps[] = {{80, 120}, {250, 250}, {0, 250}, {249, 250}, {251, 251}};
    for (const auto& [total, best] : steps) {
        progress.SetScore(total);
        EXPECT_EQ(progress.bestScore, best) << "after " << total;
        EXPECT_EQ(progress.TotalScore(), total);
    }
}

TEST(PlayerProgress, SetBestScoreRaisesTheScoreWithinTheLevelOnly) {
    PlayerProgress p;
    p.score = 40;
    // Despite its name, this call works on the score field: 30 leaves 40 alone, 70 replaces it,
    // and bestScore stays 0.
    p.SetBestScore(30);
    EXPECT_EQ(p.score, 40);
    p.SetBestScore(70);
    EXPECT_EQ(p.score, 70);
    EXPECT_EQ(p.bestScore, 0);
}

}  // namespace
