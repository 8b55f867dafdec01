// The NEW BEST celebration: sparks that fly twice and then rest, drawing nothing more, and
// under reduced motion a glow that swells once instead, with nothing moving.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/FlowFixture.h"
#include "game/gui/ResultCelebration.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"

namespace {

// Runs a ResultCelebration on a badge with a glow and compares snapshots of what it shows.
// Celebrate sets the reduced-motion choice first and only then adds the celebration, so the choice
// is in place when it starts. It has to come before the other helpers, as it makes the objects
// they look at. Seconds then moves the scene on, and Sparks reads the state to compare.
class ResultCelebrationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolder::Set(flowtest::FreshFolder("celebration")); }

    game::ResultCelebration& Celebrate(bool reducedMotion) {
        auto& settings = scene.CreateObject("SettingsManager").AddComponent<game::SettingsManager>();
        scene.Step(flowtest::kFrame);
        settings.Set(game::setting::kReducedMotion, reducedMotion ? 1 : 0);
        engine::GameObject& badge = scene.CreateObject("NewBest");
        badge.AddComponent<engine::RectTransform>();
        engine::GameObject& halo = scene.CreateObject("Glow", &badge.transform());
        halo.AddComponent<engine::RectTransform>();
        glow = &halo.AddComponent<engine::Image>();
        auto& celebration = badge.AddComponent<game::ResultCelebration>();
        // Set before the next step, so the celebration's first frame already has its glow.
        celebration.glow = engine::Ref<engine::Image>(*glow);
        scene.Step(flowtest::kFrame);
        return celebration;
    }
    // The sparks' positions and alphas, to see whether anything still changes.
    std::vector<float> Sparks() {
        std::vector<float> seen;
        // A spark that does not exist adds nothing, so the list is empty when none was made. With
        // all of them there, spark i fills entries 3i to 3i + 2 with x, y and alpha.
        for (int i = 0; i < game::ResultCelebration::kSparks; ++i)
            if (engine::GameObject* spark = scene.Find("Spark" + std::to_string(i))) {
                const auto* rt = spark->GetComponent<engine::RectTransform>();
                seen.insert(seen.end(), {rt->anchoredPosition.x, rt->anchoredPosition.y, spark->GetComponent<engine::Image>()->color.a});
            }
        return seen;
    }
    void Seconds(double s) {
        // A part of a frame left at the end is run as a whole one, so the scene does not stop
        // short of s.
        for (double t = 0.0; t < s; t += flowtest::kFrame) scene.Step(flowtest::kFrame);
    }

    engine::Scene scene;
    engine::Image* glow = nullptr;
};

TEST_F(ResultCelebrationTest, SparksFlyOutTwiceThenRestUnseen) {
    game::ResultCelebration& celebration = Celebrate(false);
    const std::vector<float> start = Sparks();
    ASSERT_EQ(start.size(), 3u * game::ResultCelebration::kSparks);
    Seconds(0.5);
    const std::vector<float> flying = Sparks();
    EXPECT_NE(flying, start);
    float highest = 0.0f;
    // Starting at 1 and going by 3 reads the heights alone; the alphas below start at 2.
    for (std::size_t i = 1; i < flying.size(); i += 3) highest = std::max(highest, flying[i]);
    EXPECT_GT(highest, 150.0f) << "they rise from the badge";

    // This comes on top of the 0.5 s already run, so the last burst is over by about that margin.
    Seconds(game::ResultCelebration::kBurstSeconds * game::ResultCelebration::kBursts);
    EXPECT_TRUE(celebration.finished());
    const std::vector<float> rest = Sparks();
    for (std::size_t i = 2; i < rest.size(); i += 3) EXPECT_EQ(rest[i], 0.0f) << "spark " << i / 3 << " still shows";
    Seconds(1.0);
    EXPECT_EQ(Sparks(), rest) << "a finished celebration changes nothing, so an idle screen draws nothing";
}

TEST_F(ResultCelebrationTest, UnderReducedMotionOnlyAGlowSwellsAndStays) {
    game::ResultCelebration& celebration = Celebrate(true);
    EXPECT_TRUE(celebration.calm());
    EXPECT_TRUE(Sparks().empty()) << "nothing flies";
    Seconds(0.5);
    const float rising = glow->color.a;
    EXPECT_GT(rising, 0.0f);
    Seconds(game::ResultCelebration::kBurstSeconds * game::ResultCelebration::kBursts);
    // The time in which sparks would have flown is over: the glow must be brighter than at half a
    // second, and then keep that value instead of fading.
    EXPECT_GT(glow->color.a, rising);
    const float held = glow->color.a;
    Seconds(1.0);
    EXPECT_EQ(glow->color.a, held);
}

}  // namespace
