// The replay viewer as the desktop program shows it at a phone's and a landscape shape: the
// bar along the bottom with its progress and buttons over the watched board. The pictures are
// kept beside the test's output for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

// The one file of this program that compiles the image reader.
#define STB_IMAGE_IMPLEMENTATION
#include "tests/visual/VisualSupport.h"

namespace {

// A round of 67 merging taps on 5 x 5 with column gravity, played by the driver.
constexpr const char* kCode = "twE1AAEFpeiH1gYAAEPAnKQWa-7BKGm1QQxSzElqsRYlGAcxF-W0FwcxDkqsORnEIMUctJqbyiXk0i34";

std::string DataFolder(const std::string& name) {
    const auto folder = std::filesystem::path(VISUAL_OUTPUT_DIR) / (name + "-data");
    std::filesystem::remove_all(folder);
    return folder.string();
}

bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

TEST(VisualReplay, TheViewerShowsItsBarOverTheWatchedBoardAtAPhoneAndALandscapeShape) {
    // The bar's card, between its pause and speed buttons, where the step button shows only
    // while paused: at 540 x 960, 270 px along and 52 px up.
    const engine::Color card{0.12f, 0.13f, 0.24f, 1.0f};
    const auto watched = visual::Screenshot("replay-viewer-phone", 400,
                                            "--size 540x960 --data '" + DataFolder("replay-phone") + "' --replay " + kCode);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(Near(watched->Around({300.0f, 52.0f}), card));
    const auto played = visual::Screenshot("replay-none-phone", 400, "--size 540x960 --data '" + DataFolder("none-phone") + "'");
    ASSERT_TRUE(played);
    EXPECT_FALSE(Near(played->Around({300.0f, 52.0f}), card)) << "no bar without a replay";

    const auto landscape = visual::Screenshot("replay-viewer-landscape", 400,
                                              "--size 960x540 --data '" + DataFolder("replay-landscape") + "' --replay " + kCode);
    ASSERT_TRUE(landscape);
    EXPECT_EQ(landscape->width, 960);
}

}  // namespace
