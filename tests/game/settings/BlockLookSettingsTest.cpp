// What the settings change on the board: the palette and the numbers of blocks already on it
// and of those to come, the calm and the fast ways of moving, the device's wish for calm until
// the player chooses, and a stored value the game does not know.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BoardFixture.h"
#include "game/flow/FlowFixture.h"
#include "game/settings/SettingsManager.h"

namespace game::testing {
namespace {

// Drives a settings object and live blocks together, and reads the outcome back from each block's
// material: colour, number, glow, and the vectors that a lean or wobble would set. Every test
// starts with SetUp, which installs a configuration with a second palette and a fresh data folder.
// MakeSettings then adds the settings object before the board is built. Changes of look are
// checked right after Set, with no step of the scene between, while moves are stepped through
// time.
std::shared_ptr<const GameplayConfiguration> WithColorBlindPalette() {
    // Works on a copy, so the configuration that TestGameplay hands out keeps its own palette.
    auto config = std::make_shared<GameplayConfiguration>(*TestGameplay());
    // Ten different greens, one for each block value: value 3 reads index 2, whose green is 0.2,
    // so a palette index off by one shows up as a wrong colour.
    for (int i = 0; i < 10; ++i)
        config->colorBlindBlockColors.push_back(engine::Color{0.9f, 0.1f * static_cast<float>(i), 0.2f, 1.0f});
    return config;
}

class BlockLookSettingsTest : public BoardFixture {
protected:
    void SetUp() override {
        GameplayConfiguration::SetInstance(WithColorBlindPalette());
        // Choices made with Set are stored and outlive the settings object; without a fresh folder
        // one test's palette or speed would carry over into the next.
        engine::DataFolder::Set(flowtest::FreshFolder("settings-look"));
    }
    // Call it before the first Place, since it also builds the board. Preferences that a test
    // wants to find stored must be written before this call. The device's wishes are assigned
    // after the component is added but before the board exists.
    SettingsManager& MakeSettings(SystemPreferences system = {}) {
        settings = &scene.CreateObject("SettingsManager").AddComponent<SettingsManager>();
        settings->system = system;
        Build();
        return *settings;
    }
    // 0 stands for no number shown; otherwise the parameter holds the block's value.
    static float Number(Block& b) { return b.renderer->material().GetFloat(Block::kNumberParameter); }
    static engine::Color Colour(Block& b) { return b.renderer->material().color(); }
    static engine::Color Palette(bool colorBlind, int value) {
        const auto& c = GameplayConfiguration::instance();
        // Values count from 1 and the palette from 0. A value of 0 would turn into a huge index,
        // so pass 1 to 10 only.
        return (colorBlind ? c.colorBlindBlockColors : c.blockColors)[static_cast<std::size_t>(value - 1)];
    }

    // Owned by the scene; stays null in a test that never calls MakeSettings.
    SettingsManager* settings = nullptr;
};

TEST_F(BlockLookSettingsTest, PaletteAndNumbersChangeTheBlocksOnTheBoardAtOnceAndTheNewOnes) {
    MakeSettings();
    Block& before = Place(0, 0, 3);
    EXPECT_EQ(Number(before), 0.0f);
    EXPECT_EQ(Colour(before), Palette(false, 3));

    settings->Set(setting::kColorBlind, 1);
    EXPECT_EQ(Colour(before), Palette(true, 3));
    EXPECT_EQ(Number(before), 3.0f) << "numbers come with the palette";
    Block& after = Place(1, 0, 5);
    EXPECT_EQ(Colour(after), Palette(true, 5));
    EXPECT_EQ(Number(after), 5.0f);
    after.SetupBlock(6, true);
    EXPECT_EQ(Number(after), 6.0f) << "the number follows the value";

    settings->Set(setting::kNumbers, 0);
    EXPECT_EQ(Number(before), 0.0f);
    EXPECT_EQ(Colour(before), Palette(true, 3)) << "the palette stays";
    // This block was set up as 6 further up, so its colour is looked up for 6 and not for the 5 it
    // was placed with.
    settings->Set(setting::kColorBlind, 0);
    EXPECT_EQ(Colour(after), Palette(false, 6));
}

// The numbers switch says what the blocks show: it follows the palette and high contrast
// (the system's wish included) until the player sets it, and then it alone decides.
struct NumbersCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool systemContrast;
    int colorBlind, contrast, numbers;  // -1: never set
    bool shown;
};

class NumbersSwitchTest : public BlockLookSettingsTest, public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(NumbersSwitchTest, TheSwitchTellsWhatTheBlocksShow) {
    const NumbersCase& c = GetParam();
    SystemPreferences system;
    system.highContrast = c.systemContrast;
    MakeSettings(system);
    Block& block = Place(0, 0, 4);
    // A negative entry skips the call altogether, because setting 0 is a choice of its own: with
    // the system asking for contrast, contrast -1 shows numbers while contrast 0 hides them.
    if (c.colorBlind >= 0) settings->Set(setting::kColorBlind, c.colorBlind);
    if (c.contrast >= 0) settings->Set(setting::kHighContrast, c.contrast);
    if (c.numbers >= 0) settings->Set(setting::kNumbers, c.numbers);
    // Checks both sides, what the switch reports and what the block's material holds, so the two
    // cannot drift apart.
    EXPECT_EQ(SettingsManager::IsOn(setting::kNumbers), c.shown);
    EXPECT_EQ(Number(block), c.shown ? 4.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbersSwitchTest,
                         ::testing::Values(NumbersCase{"NothingSet", false, -1, -1, -1, false},
                                           NumbersCase{"ColourBlindPalette", false, 1, -1, -1, true},
                                           NumbersCase{"HighContrast", false, -1, 1, -1, true},
                                           NumbersCase{"SystemAsksForContrast", true, -1, -1, -1, true},
                                           NumbersCase{"ContrastTurnedOffAgain", true, -1, 0, -1, false},
                                           NumbersCase{"NumbersOffUnderHighContrast", false, -1, 1, 0, false},
                                           NumbersCase{"NumbersOnAlone", false, 0, 0, 1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The values near the win glow from within, more the nearer they are, and a block that changes
// value takes its own glow with it, whatever the palette.
TEST_F(BlockLookSettingsTest, HighValuesGlowAndTheGlowFollowsTheValue) {
    MakeSettings();
    const auto glow = [](Block& b) { return b.renderer->material().GetFloat(Block::kPreciousParameter); };
    Block& block = Place(0, 0, 1);
    float previous = 0.0f;
    for (int value = 1; value <= 10; ++value) {
        SCOPED_TRACE(value);
        block.SetupBlock(value, false);
        // Values 1 to 7 must have no glow at all; 8, 9 and 10 must each exceed the one before,
        // starting from 0, and 10 ends at exactly 1.
        if (value < 8) {
            EXPECT_EQ(glow(block), 0.0f);
            continue;
        }
        EXPECT_GT(glow(block), previous);
        previous = glow(block);
    }
    EXPECT_EQ(glow(block), 1.0f);
    settings->Set(setting::kColorBlind, 1);
    EXPECT_EQ(glow(block), 1.0f) << "the other palette keeps the glow";
    // Going back to a low value must clear the glow, not just leave the last one standing.
    block.SetupBlock(3, false);
    EXPECT_EQ(glow(block), 0.0f);
}

TEST_F(BlockLookSettingsTest, ReducedMotionKeepsBlocksStillAndFastHalvesTheirMoves) {
    MakeSettings();
    settings->Set(setting::kReducedMotion, 1);
    Block& calm = Place(0, 0, 2);
    calm.MoveWithDelay({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 0.0f);
    calm.SetupBlock(3, true);
    // Stops early in the 0.2 s move, when a lean or wobble would already have put its vector on
    // the material.
    Step(0.05);
    EXPECT_FALSE(calm.renderer->material().HasVector("_RotationAxis")) << "no lean";
    EXPECT_FALSE(calm.renderer->material().HasVector("_Offset")) << "no wobble";
    // Brings the total to 0.25 s, past the end of a move at normal speed.
    Step(0.2);
    EXPECT_EQ(calm.transform().position(), engine::Vec3(0.0f, 0.0f, 1.0f)) << "the move itself keeps its time";

    settings->Set(setting::kSpeed, 1);
    Block& quick = Place(1, 1, 2);
    const engine::Vec3 from = quick.transform().position();
    quick.MoveWithDelay(from + engine::Vec3{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 0.0f);
    // Exactly half the normal move time: at normal speed the block would still be on its way.
    // Reduced motion is still on here, so the two settings are also shown to work together.
    Step(0.1);
    EXPECT_NEAR(quick.transform().position().z, from.z + 1.0f, 1e-4) << "0.2 s moves take 0.1 s";
}

TEST_F(BlockLookSettingsTest, TheDevicesWishForReducedMotionHoldsUntilThePlayerChoosesAndTheChoiceIsKept) {
    MakeSettings({.reducedMotion = true});
    EXPECT_TRUE(settings->On(setting::kReducedMotion));
    Block& calm = Place(0, 0, 2);
    calm.SetupBlock(3, true);
    Step(0.05);
    EXPECT_FALSE(calm.renderer->material().HasVector("_Offset")) << "the board plays calm under the device's wish";

    settings->Set(setting::kReducedMotion, 0);
    EXPECT_FALSE(settings->On(setting::kReducedMotion));
    EXPECT_EQ(engine::PreferenceStore().GetString("settings.motion"), "off") << "the player's choice is stored";

    // The next start, still under the device's wish: the stored choice wins.
    SettingsManager& again = scene.CreateObject("SettingsManager 2").AddComponent<SettingsManager>();
    // The wish is set directly, since MakeSettings would build the board a second time.
    again.system.reducedMotion = true;
    EXPECT_FALSE(again.On(setting::kReducedMotion));
}

TEST_F(BlockLookSettingsTest, AStoredValueTheGameDoesNotKnowReadsAsTheDefault) {
    engine::PreferenceStore().SetString("settings.speed", "warp");
    engine::PreferenceStore().SetString("settings.motion", "on");
    // Must be in place before MakeSettings, or the error about the unknown speed could be logged
    // unseen.
    engine::Log::Capture log;
    MakeSettings();
    EXPECT_EQ(settings->ChoiceName(setting::kSpeed), "normal");
    EXPECT_TRUE(log.ContainsError("speed"));
    EXPECT_TRUE(settings->On(setting::kReducedMotion)) << "the rest of the file still counts";
}

TEST_F(BlockLookSettingsTest, WithoutASettingsKeeperTheBoardPlaysWithTheDefaults) {
    // Builds the board without MakeSettings, so the static lookups below have no settings object
    // to ask and must answer by themselves, with 0 for a name they do not know.
    Build();
    Block& b = Place(0, 0, 4);
    EXPECT_EQ(Number(b), 0.0f);
    EXPECT_EQ(Colour(b), Palette(false, 4));
    EXPECT_EQ(SettingsManager::Current(setting::kHint), 1);
    EXPECT_EQ(SettingsManager::Current("no such setting"), 0);
}

}  // namespace
}  // namespace game::testing
