// The pointer latch: a press that starts and ends between two frames is still seen down once.
#include "frontends/app/PointerLatch.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using frontends::app::PointerLatch;

// Events between frames, written as a string per frame: 'p' press, 'm' move, 'r' release,
// 'c' cancel; what each frame read must be, pressed or not.
struct LatchCase {
    const char* name;
    // Both lists need one entry per frame, an empty string where nothing happened: the loop counts
    // by pressedAtFrame and uses the same index here.
    std::vector<std::string> eventsBeforeFrame;
    std::vector<bool> pressedAtFrame;
};

class PointerLatchCases : public testing::TestWithParam<LatchCase> {};

TEST_P(PointerLatchCases, EveryPressIsSeenForAtLeastOneFrame) {
    PointerLatch latch;
    const LatchCase& c = GetParam();
    for (std::size_t frame = 0; frame < c.pressedAtFrame.size(); ++frame) {
        for (char event : c.eventsBeforeFrame[frame]) {
            const engine::Vec2 at(float(frame), 1.0f);
            if (event == 'p') latch.Press(at);
            if (event == 'm') latch.Move(at);
            if (event == 'r') latch.Release(at);
            if (event == 'c') latch.Cancel();
        }
        // The latch is read exactly once per frame, as reading is what uses up a tap: with "pr"
        // and then "", the first read is pressed and the second is not.
        EXPECT_EQ(latch.Read().pressed, c.pressedAtFrame[frame]) << c.name << " frame " << frame;
    }
}

// A cancel before the first read does not hide the press either. In the last case "rp" arrives
// before frame 1: the new press is seen there and, with no release after it, still holds at frame
// 2.
INSTANTIATE_TEST_SUITE_P(
    Taps, PointerLatchCases,
    testing::Values(LatchCase{"held over frames", {"p", "", "r", ""}, {true, true, false, false}},
                    LatchCase{"press and release between two frames", {"pr", "", ""}, {true, false, false}},
                    LatchCase{"cancelled before any frame", {"pc", ""}, {true, false}},
                    LatchCase{"release without a press", {"r", ""}, {false, false}},
                    LatchCase{"two quick taps", {"pr", "pr", ""}, {true, true, false}},
                    LatchCase{"a new press after a release that was not read yet", {"p", "rp", ""}, {true, true, true}}),
    [](const testing::TestParamInfo<LatchCase>& param) {
        // GoogleTest names take only letters, digits and underscores, so "two quick taps" becomes
        // "two_quick_taps".
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(PointerLatch, AQuickTapIsReadWhereItPressedAndAHeldOneFollowsTheFinger) {
    PointerLatch latch;
    latch.Press({10, 20});
    latch.Release({90, 90});
    // Both events came before this read, so it reports the place of the press, not the release at
    // (90, 90).
    EXPECT_EQ(latch.Read().position, engine::Vec2(10, 20));

    latch.Press({1, 1});
    // This read lets a frame see the press at (1, 1), so the move that follows belongs to a held
    // press.
    latch.Read();
    latch.Move({5, 6});
    EXPECT_EQ(latch.Read().position, engine::Vec2(5, 6));
    // The press has already been seen, so nothing is held back: the next read is up, at the place
    // of the release.
    latch.Release({7, 8});
    const auto released = latch.Read();
    EXPECT_FALSE(released.pressed);
    EXPECT_EQ(released.position, engine::Vec2(7, 8));
}

}  // namespace
