// The HUD on the shipped Gameplay screen: bars, level label and level-up timing; the result
// panel's number; and one way of writing a score on every screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/config/GameplayConfiguration.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/Statistics.h"
#include "game/gui/GameOverPanel.h"
#include "game/gui/GameplayPanel.h"
#include "game/gui/StatisticsPanel.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using game::GameplayPanel;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto gameplay = std::make_shared<game::GameplayConfiguration>(game::GameplayConfiguration::instance());
        gameplay->scorePerLevel = 100;
        game::GameplayConfiguration::SetInstance(gameplay);
        game::RegisterScreenTemplates();
        gm = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    }

    // A fresh HUD for a player at stored level index `level` with `score` within it.
    GameplayPanel& MakeHud(int level, int score) {
        gm->Progress.Level = level;
        gm->Progress.score = score;
        engine::GameObject& root = scene.Instantiate(*game::MakeGameplayScreen());
        GameplayPanel* panel = root.GetComponentInChildren<GameplayPanel>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    void Run(double seconds) {
        const double end = scene.time().unscaledTime() + seconds - 1e-9;
        while (scene.time().unscaledTime() < end) scene.Step(0.01);
    }
    static void SetScore(int inLevel, int shown) {
        game::Messenger<int, int>::Broadcast(game::Message::OnSetScore, inLevel, shown);
    }
    static void Predict(int total) { game::Messenger<int>::Broadcast(game::Message::OnPredictProgress, total); }

    flowtest::GameEnvironment env{"hud"};
    engine::Scene scene;
    game::GameManager* gm = nullptr;
};

TEST_F(HudTest, ScoreWithinTheLevelTweensTheBarAndOnlyANewLevelNumberAnimates) {
    GameplayPanel& hud = MakeHud(2, 10);
    Run(game::kLevelUpClipLength + 0.05);
    ASSERT_EQ(hud.levelTMP->text, "3");
    ASSERT_FLOAT_EQ(hud.progressBar->value(), 0.1f);
    ASSERT_FALSE(hud.levelUpAnimation->isPlaying());

    SetScore(40, 3);
    Run(0.05);
    EXPECT_GT(hud.progressBar->value(), 0.1f);
    EXPECT_LT(hud.progressBar->value(), 0.4f);
    Run(0.05);
    EXPECT_FLOAT_EQ(hud.progressBar->value(), 0.4f);
    EXPECT_FALSE(hud.levelUpAnimation->isPlaying());

    // The pop announces the new level: it reads the new number from its first frame.
    SetScore(5, 4);
    EXPECT_TRUE(hud.levelUpAnimation->isPlaying());
    EXPECT_EQ(hud.levelTMP->text, "4");
    Run(0.1);
    EXPECT_FLOAT_EQ(hud.progressBar->value(), 0.05f);
    EXPECT_EQ(hud.levelTMP->text, "4");
}

TEST_F(HudTest, ThePredictedBarShowsTheTotalWithinItsLevelAtOnce) {
    GameplayPanel& hud = MakeHud(0, 0);
    Predict(340);
    EXPECT_FLOAT_EQ(hud.predictedProgressBar->fillAmount(), 0.4f);
    Predict(400);
    EXPECT_FLOAT_EQ(hud.predictedProgressBar->fillAmount(), 0.0f);
    Predict(99);
    EXPECT_FLOAT_EQ(hud.predictedProgressBar->fillAmount(), 0.99f);
}

TEST_F(HudTest, ANewHudWritesTheShownLevelNumberAsItsStartAnimationBegins) {
    GameplayPanel& hud = MakeHud(4, 30);
    scene.Step(0.01);
    EXPECT_TRUE(hud.levelUpAnimation->isPlaying());
    EXPECT_EQ(hud.levelTMP->text, "5");
    Run(game::kLevelUpClipLength);
    EXPECT_FLOAT_EQ(hud.progressBar->value(), 0.3f);
    // The first score event of the same level does not animate again.
    SetScore(35, 5);
    EXPECT_FALSE(hud.levelUpAnimation->isPlaying());
}

TEST_F(HudTest, TwoLevelChangesWithinOneClipWriteBothNumbersInTheirOrder) {
    GameplayPanel& hud = MakeHud(0, 0);
    Run(game::kLevelUpClipLength + 0.05);
    SetScore(10, 2);
    EXPECT_EQ(hud.levelTMP->text, "2");
    Run(0.2);
    SetScore(20, 3);
    EXPECT_EQ(hud.levelTMP->text, "3");
    EXPECT_TRUE(hud.levelUpAnimation->isPlaying());
    Run(game::kLevelUpClipLength + 0.05);
    EXPECT_EQ(hud.levelTMP->text, "3");
}

TEST_F(HudTest, TheLevelNumberChangesWithTimeStopped) {
    GameplayPanel& hud = MakeHud(0, 0);
    Run(game::kLevelUpClipLength + 0.05);
    scene.time().SetTimeScale(0.0f);
    SetScore(0, 2);
    EXPECT_EQ(hud.levelTMP->text, "2");
}

// At its largest, mid-clip, the popping badge still ends left of the score's first digit.
TEST_F(HudTest, TheLevelBadgeKeepsClearOfTheScoreWhileItPops) {
    GameplayPanel& hud = MakeHud(0, 0);
    Run(game::kLevelUpClipLength + 0.05);
    engine::GameObject* badge = scene.Find("LevelBadge");
    ASSERT_NE(badge, nullptr);
    const auto* badgeRect = badge->GetComponent<engine::RectTransform>();
    const float restRight = badgeRect->screenRect().x + badgeRect->screenRect().width;
    SetScore(10, 2);
    Run(0.5 * game::kLevelUpClipLength);
    const engine::Rect swollen = badgeRect->screenRect();
    EXPECT_GT(swollen.x + swollen.width, restRight + 1.0f) << "the badge pops";
    const engine::Rect score = hud.scoreTMP->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_LT(swollen.x + swollen.width, score.x);
}

TEST_F(HudTest, ADisabledHudHearsNothingAndKeepsItsLevelWhenEnabledAgain) {
    GameplayPanel& hud = MakeHud(3, 0);
    Run(game::kLevelUpClipLength + 0.05);
    hud.gameObject().SetActive(false);
    SetScore(60, 4);
    Predict(480);
    Run(0.2);
    hud.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(hud.progressBar->value(), 0.0f);
    EXPECT_FLOAT_EQ(hud.predictedProgressBar->fillAmount(), 0.0f);

    SetScore(20, 4);
    Run(0.15);
    EXPECT_FLOAT_EQ(hud.progressBar->value(), 0.2f);
    EXPECT_FALSE(hud.levelUpAnimation->isPlaying());
    EXPECT_EQ(hud.levelTMP->text, "4");
}

// With no round's end recorded (a screen opened on its own) the panel claims no next level: it
// shows the stored level as the HUD does.
TEST_F(HudTest, TheResultPanelShowsTheHudsLevelWithoutARoundEndAndItsButtonStartsTheNextRound) {
    gm->Progress.Level = 6;
    engine::GameObject& root = scene.Instantiate(*game::MakeGameoverWinScreen());
    auto* result = root.GetComponentInChildren<game::GameOverPanel>();
    ASSERT_NE(result, nullptr);
    scene.Step(0.01);
    EXPECT_EQ(result->scoreTMP->text, "7");
    EXPECT_EQ(result->levelCaptionTMP->text, "LEVEL");

    const auto resets = [this] { return gm->Progress.globalLevelDoneCount; };
    Run(0.1);
    const int before = resets();
    result->nextBtn->onClick.Invoke();
    Run(0.05);
    EXPECT_EQ(resets(), before + 1);

    // Disabled, the panel's button no longer reaches the game manager.
    result->gameObject().SetActive(false);
    result->nextBtn->onClick.Invoke();
    Run(0.05);
    EXPECT_EQ(resets(), before + 1);
}

// A score reads the same wherever the player meets it: on the HUD, the result screen and the
// statistics, as the daily board's share line writes it.
TEST_F(HudTest, EveryScreenWritesAScoreWithItsThousandsGrouped) {
    GameplayPanel& hud = MakeHud(63, 35);
    Run(game::kLevelUpClipLength + 0.05);
    EXPECT_EQ(hud.scoreTMP->text, "6,335");
    EXPECT_EQ(hud.bestScoreTMP->text, "6,335");

    gm->Progress.Level = 28;
    gm->Progress.score = 45;
    gm->Progress.bestScore = 12000;
    engine::GameObject& root = scene.Instantiate(*game::MakeGameoverLoseScreen());
    auto* result = root.GetComponentInChildren<game::GameOverPanel>();
    ASSERT_NE(result, nullptr);
    scene.Step(0.01);
    EXPECT_EQ(result->roundScoreTMP->text, "2,845");
    EXPECT_EQ(result->bestScoreTMP->text, "12,000");

    game::Statistics stats;
    stats.bestScore = 2845;
    EXPECT_EQ(game::StatisticsPanel::RowValues(stats)[3], "2,845");
    EXPECT_EQ(game::daily::ShareText({"2026-12-24", 2845, 8, 1}),
              "Wobbly Ten daily 2026-12-24: 2,845 points, highest block 8, streak 1");
}

}  // namespace
