// The statistics screen as the player meets it over the start screen: an opaque backdrop over
// the whole display, and a chart whose bars fill its width however few rounds there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/Statistics.h"
#include "game/gui/StatisticsPanel.h"
#include "game/scene/ScreenTemplates.h"

namespace {

// Measures the built screen by its laid-out screen rectangles, not by the panel's settings. Open()
// builds the screen in a fresh scene and hands back its panel; the chart test then feeds that
// panel statistics through Show() and reads its bars. A log capture listens throughout, and
// TearDown() turns unexpected errors into failures.
class StatisticsScreenTest : public ::testing::Test {
protected:
    game::StatisticsPanel& Open() {
        game::RegisterScreenTemplates();
        scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        scene.display().SetSize(1080, 1920);
        root = &scene.Instantiate(*game::MakeStatisticsScreen());
        scene.Step(0.016);
        return *root->GetComponentInChildren<game::StatisticsPanel>();
    }
    // An error with exactly this text is tolerated, though not required; an error with other text
    // fails the test.
    void TearDown() override {
        for (const engine::Log::Line& line : log.lines()) {
            if (line.error) {
                EXPECT_EQ(line.text, "No GUIScreen prefab with _panelType: Tutorial");
            }
        }
    }

    flowtest::GameEnvironment env{"statistics-screen"};
    // Declared before the scene, so it is already capturing when the scene is built and still is
    // when the scene is destroyed.
    engine::Log::Capture log;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
};

TEST_F(StatisticsScreenTest, ItsBackdropHidesWhatLiesBehindOnTheWholeDisplay) {
    Open();
    engine::GameObject* shade = scene.Find("Shade");
    ASSERT_NE(shade, nullptr);
    const engine::Rect r = shade->GetComponent<engine::RectTransform>()->screenRect();
    // Inequalities let the backdrop overhang the display, but not fall short of an edge.
    EXPECT_LE(r.x, 0.0f);
    EXPECT_LE(r.y, 0.0f);
    EXPECT_GE(r.x + r.width, 1080.0f);
    EXPECT_GE(r.y + r.height, 1920.0f);
    EXPECT_EQ(shade->GetComponent<engine::Image>()->color.a, 1.0f) << "the start screen shows through";
}

TEST_F(StatisticsScreenTest, TheChartsBarsSpanItsWidthFromTheFirstRoundOn) {
    game::StatisticsPanel& panel = Open();
    const engine::Rect chart = scene.Find("Chart")->GetComponent<engine::RectTransform>()->screenRect();
    for (std::size_t rounds : {1u, 3u, 12u, 50u}) {
        SCOPED_TRACE(std::to_string(rounds) + " rounds");
        game::Statistics stats;
        stats.recentHighest.assign(rounds, 6);
        panel.Show(stats);
        // Both start beyond any real edge, so the first active bar replaces them.
        float left = 1e9f, right = -1e9f, covered = 0.0f;
        int shown = 0;
        for (const auto& bar : panel.bars) {
            // The same panel serves each count, so only active bars belong to the current one.
            if (!bar->gameObject().activeSelf()) continue;
            ++shown;
            const engine::Rect r = bar->gameObject().GetComponent<engine::RectTransform>()->screenRect();
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.width);
            covered += r.width;
        }
        EXPECT_EQ(shown, static_cast<int>(rounds));
        // Each bar keeps a gap of under a fifth of its slot at either side.
        const float slot = chart.width / static_cast<float>(rounds);
        EXPECT_LT(left - chart.x, 0.2f * slot);
        EXPECT_LT(chart.x + chart.width - right, 0.2f * slot);
        // Gaps under a fifth at both sides leave over three fifths of each slot. With 3 rounds a
        // slot is a third of the chart, so each bar covers over 0.2 of its width. The sum catches
        // thin bars that still reach both edges.
        EXPECT_GT(covered, 0.6f * chart.width);
    }
}

}  // namespace
