// The block colours as players with a colour-vision deficiency see them: every pair of the
// colour-blind palette stays clearly apart under protanopia, deuteranopia and tritanopia, each of
// the high-contrast palette has a lightness of its own; and in every palette no value is a
// washed-out near-white that reads as an empty tile.
//
// The simulation is Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency" (IEEE TVCG 15(6), 2009), at severity 1.0, applied to
// linear sRGB. The distance is CIE76 ΔE*ab in CIELAB with the D65 white.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "game/config/Configuration.h"
#include "game/config/GameplayConfiguration.h"

namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

struct Vision {
    const char* name;
    Matrix simulate;
};

// Table 1 of the paper, severity 1.0; normal vision is the identity.
const std::array<Vision, 4> kVisions{{
    {"normal", {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Vec Lab(const Vec& linear) {
    const double x = 0.4124564 * linear[0] + 0.3575761 * linear[1] + 0.1804375 * linear[2];
    const double y = 0.2126729 * linear[0] + 0.7151522 * linear[1] + 0.0721750 * linear[2];
    const double z = 0.0193339 * linear[0] + 0.1191920 * linear[1] + 0.9503041 * linear[2];
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// The colour as that vision sees it, in CIELAB; what a screen cannot show is clipped to it.
Vec Seen(const engine::Color& c, const Vision& vision) {
    const Vec linear{Linear(c.r), Linear(c.g), Linear(c.b)};
    Vec simulated{};
    for (std::size_t i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < 3; ++j) sum += vision.simulate[i][j] * linear[j];
        simulated[i] = std::clamp(sum, 0.0, 1.0);
    }
    return Lab(simulated);
}

double DeltaE76(const Vec& a, const Vec& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

struct Closest {
    double distance = 1e9;
    int valueA = 0, valueB = 0;
};

// The closest pair of the first ten colours (the values 1 to 10) under the vision.
Closest ClosestPair(const std::vector<engine::Color>& colors, const Vision& vision) {
    Closest closest;
    for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j) {
            const double d = DeltaE76(Seen(colors[static_cast<std::size_t>(i)], vision),
                                      Seen(colors[static_cast<std::size_t>(j)], vision));
            if (d < closest.distance) closest = {d, i + 1, j + 1};
        }
    return closest;
}

class ColorBlindPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
        game::Configuration::ResetInstances();
    }
    void TearDown() override { game::Configuration::ResetInstances(); }

    // "protanopia 30.9 (values 2 and 5)" per vision, for the test's output and its record.
    static std::string Figures(const std::vector<engine::Color>& colors) {
        std::ostringstream out;
        out << std::fixed << std::setprecision(1);
        for (const Vision& vision : kVisions) {
            const Closest c = ClosestPair(colors, vision);
            out << vision.name << " " << c.distance << " (values " << c.valueA << " and " << c.valueB << "); ";
        }
        return out.str();
    }
};

// Far enough apart to be told apart at a glance on a small, lit, moving block; the default
// colours come down to about 2 between two values under protanopia.
constexpr double kMinimumDistance = 25.0;

TEST_F(ColorBlindPaletteTest, EveryPairStaysApartUnderEachDeficiency) {
    const auto& colors = game::GameplayConfiguration::instance().colorBlindBlockColors;
    ASSERT_GE(colors.size(), 10u);
    for (const Vision& vision : kVisions) {
        const Closest c = ClosestPair(colors, vision);
        EXPECT_GE(c.distance, kMinimumDistance)
            << vision.name << ": values " << c.valueA << " and " << c.valueB << " are only " << c.distance << " apart";
    }
    const std::string figures = Figures(colors);
    RecordProperty("colorBlindPalette", figures);
    std::cout << "colour-blind palette, closest pair: " << figures << "\n";
}

// High contrast tells the values apart by lightness alone, which every vision keeps: however
// hue is seen, or not seen, no two values share a lightness.
constexpr double kLeastLightnessStep = 5.0;

TEST_F(ColorBlindPaletteTest, HighContrastGivesEachValueALightnessOfItsOwn) {
    const auto& colors = game::GameplayConfiguration::instance().highContrastBlockColors;
    ASSERT_GE(colors.size(), 10u);
    for (const Vision& vision : kVisions)
        for (std::size_t i = 0; i < 10; ++i)
            for (std::size_t j = i + 1; j < 10; ++j) {
                const double step = std::abs(Seen(colors[i], vision)[0] - Seen(colors[j], vision)[0]);
                EXPECT_GE(step, kLeastLightnessStep) << vision.name << ": values " << i + 1 << " and " << j + 1;
            }
}

// The default palette is the designed look and is kept; its figures say why the other exists.
TEST_F(ColorBlindPaletteTest, TheDefaultPalettesFiguresAreReported) {
    const auto& colors = game::GameplayConfiguration::instance().blockColors;
    ASSERT_GE(colors.size(), 10u);
    const std::string figures = Figures(colors);
    RecordProperty("defaultPalette", figures);
    std::cout << "default palette, closest pair: " << figures << "\n";
}

// Empty tiles are near-white: a block must show a colour of its own, not a pale grey (the 9 was
// 0.86, 0.88, 0.93, 13 from white and nearly without hue).
constexpr double kLeastChroma = 25.0;
constexpr double kLeastFromWhite = 30.0;

TEST_F(ColorBlindPaletteTest, NoValueIsAPaleGreyLikeAnEmptyTile) {
    const auto& config = game::GameplayConfiguration::instance();
    const Vision& normal = kVisions[0];
    const Vec white = Seen(engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, normal);
    for (const auto* colors : {&config.blockColors, &config.colorBlindBlockColors, &config.highContrastBlockColors})
        for (std::size_t i = 0; i < 10 && i < colors->size(); ++i) {
            const Vec lab = Seen((*colors)[i], normal);
            const char* palette = colors == &config.blockColors           ? "default"
                                  : colors == &config.colorBlindBlockColors ? "colour-blind"
                                                                            : "high-contrast";
            EXPECT_GE(std::hypot(lab[1], lab[2]), kLeastChroma) << palette << " value " << i + 1 << " is nearly grey";
            EXPECT_GE(DeltaE76(lab, white), kLeastFromWhite) << palette << " value " << i + 1 << " is nearly white";
        }
}

}  // namespace
