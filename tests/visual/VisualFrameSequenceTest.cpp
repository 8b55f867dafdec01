// Frame sequences of the real program under a virtual display, kept as pictures: the guided
// first round with its pointer, a merge, a big merge, a win and a loss, and what answers each
// touch. Each sequence must move from frame to frame, and the guided round must show its
// pointer and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "tests/visual/VisualSupport.h"

#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"

namespace {

using visual::Picture;
using Layout = std::vector<std::vector<int>>;

// No two neighbours equal, as the guided boards are laid around.
Layout Pattern() {
    Layout b(5, std::vector<int>(5));
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) b[std::size_t(c)][std::size_t(r)] = 1 + (c + 2 * r) % 5;
    return b;
}

std::filesystem::path Folder(const std::string& name, const std::optional<Layout>& board) {
    const std::filesystem::path folder = std::filesystem::path(VISUAL_OUTPUT_DIR) / ("sequence-data-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (board) {
        game::PlayerProgress progress;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                progress.tiles.emplace_back(engine::Vec3(0.0f), false, (*board)[std::size_t(c)][std::size_t(r)], engine::IVec2(c, r));
        progress.currentScore = 40;
        progress.score = 40;
        progress.globalLevelDoneCount = 1;
        game::PlayerProgressHelper::SavePlayerProgress(progress, (folder / game::PlayerProgressHelper::kFileName).string());
    }
    return folder;
}

// Pixels of the guided pointer's yellow.
int PointerPixels(const Picture& p) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        count += p.rgba[i] > 240 && p.rgba[i + 1] > 220 && p.rgba[i + 1] < 245 && p.rgba[i + 2] > 70 && p.rgba[i + 2] < 110;
    return count;
}

struct Sequence {
    const char* name;
    std::optional<Layout> board;
    // Options after the data folder: the presses and taps of the sequence.
    std::string options;
    std::vector<int> frames;
};

// The start button's centre at 540 x 960, from the lower left.
constexpr const char* kStart = "--press 270,180,20,4";

std::vector<Picture> Play(const Sequence& s) {
    std::vector<Picture> pictures;
    const std::string data = Folder(s.name, s.board).string();
    for (int frame : s.frames) {
        const std::optional<Picture> picture = visual::Screenshot(
            std::string("sequence-") + s.name + "-" + std::to_string(frame), frame, "--size 540x960 --data '" + data + "' " + s.options);
        EXPECT_TRUE(picture.has_value()) << s.name << " at frame " << frame;
        if (picture) pictures.push_back(*picture);
        // Each run starts from the folder as it was, not as the last run left it.
        Folder(s.name, s.board);
    }
    return pictures;
}

TEST(VisualFrameSequence, TheGuidedRoundPointsAtItsBlockAndMovesOnAfterTheTap) {
    const Sequence s{"first-round", std::nullopt, "--first-round on --tap 2,2,60", {45, 66, 80, 200}};
    const std::vector<Picture> frames = Play(s);
    ASSERT_EQ(frames.size(), s.frames.size());
    EXPECT_GT(PointerPixels(frames[0]), 400) << "the pointer stands over the block to tap";
    EXPECT_LT(PointerPixels(frames[1]), 50) << "the pointer goes once the tap is taken";
    EXPECT_GT(PointerPixels(frames[3]), 400) << "the second board points again";
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GT(Changed(frames[i - 1], frames[i]), 200) << i;
}

TEST(VisualFrameSequence, MergesWinsAndLossesMoveFrameByFrame) {
    Layout pair = Pattern();
    pair[3][2] = pair[2][2];
    Layout big = Pattern();
    for (auto [c, r] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 1}}) big[std::size_t(c)][std::size_t(r)] = 4;
    big[2][2] = 4;
    Layout win = Pattern();
    win[2][2] = win[3][2] = 9;
    const Sequence sequences[] = {
        {"merge", pair, std::string(kStart) + " --tap 2,2,60", {61, 66, 72, 90}},
        {"big-merge", big, std::string(kStart) + " --tap 2,2,60", {61, 64, 70, 80, 100}},
        {"win", win, std::string(kStart) + " --tap 2,2,60", {70, 80, 95, 130}},
        {"loss", Pattern(), "", {5, 30, 60}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        const std::vector<Picture> frames = Play(s);
        ASSERT_EQ(frames.size(), s.frames.size());
        for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GT(Changed(frames[i - 1], frames[i]), 200) << "frame " << s.frames[i];
    }
}

// Pixels of a merge's "+N" yellow, anywhere.
int GainPixels(const Picture& p) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        count += p.rgba[i] > 240 && p.rgba[i + 1] > 222 && p.rgba[i + 1] < 248 && p.rgba[i + 2] > 92 && p.rgba[i + 2] < 140;
    return count;
}

// Pixels of the accent gold between the HUD's band and the board's far edge, where a big
// group's word stands (rows counted from the top of a 540 x 960 frame).
int WordPixels(const Picture& p) {
    int count = 0;
    for (int y = 130; y < 240; ++y)
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
            count += px[0] > 240 && px[1] > 180 && px[1] < 215 && px[2] < 80;
        }
    return count;
}

// What answers a touch, seen: the "+N" over a merge, the word over a big group, the shake of a
// lone block; each there soon after the tap and gone a second later.
TEST(VisualFrameSequence, EachTouchIsAnsweredOnScreenAndTheAnswerGoes) {
    Layout pair = Pattern();
    pair[3][2] = pair[2][2];
    Layout big = Pattern();
    for (auto [c, r] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 1}}) big[std::size_t(c)][std::size_t(r)] = 4;
    big[2][2] = 4;
    const std::string tap = std::string(kStart) + " --tap 2,2,60";
    const std::vector<Picture> merge = Play({"feedback-gain", pair, tap, {60, 80, 160}});
    ASSERT_EQ(merge.size(), 3u);
    EXPECT_LT(GainPixels(merge[0]), 30) << "no number before the merge";
    EXPECT_GT(GainPixels(merge[1]), 150) << "the merge's +20 rises from the block";
    EXPECT_LT(GainPixels(merge[2]), 30) << "and is gone into the score";

    const std::vector<Picture> perfect = Play({"feedback-word", big, tap, {60, 82, 170}});
    ASSERT_EQ(perfect.size(), 3u);
    EXPECT_LT(WordPixels(perfect[0]), 50);
    EXPECT_GT(WordPixels(perfect[1]), 400) << "PERFECT over the board";
    EXPECT_LT(WordPixels(perfect[2]), 50);

    // A lone block's shake, against the same frames untouched.
    const std::string lone = std::string(kStart) + " --tap 0,0,60";
    const std::vector<Picture> shaken = Play({"feedback-wobble", Pattern(), lone, {66, 120}});
    const std::vector<Picture> still = Play({"feedback-still", Pattern(), kStart, {66, 120}});
    ASSERT_EQ(shaken.size(), 2u);
    ASSERT_EQ(still.size(), 2u);
    EXPECT_GT(Changed(shaken[0], still[0]), 100) << "the tapped block shakes";
    EXPECT_LT(Changed(shaken[1], still[1]), 20) << "and stands still again";
}

}  // namespace
