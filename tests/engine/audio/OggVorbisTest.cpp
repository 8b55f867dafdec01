// Reading Ogg Vorbis clips: each shipped one decodes to its WAVE source (so a clip synthesised
// again without encoding again is caught), the loader tells the formats apart by their bytes,
// and damaged streams are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbis.h"
#include "engine/io/AtomicFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Shipped .ogg clips are decoded and measured against the .wav files of the same name in the
// sounds folder, and byte buffers are handed straight to the Ogg reader to see what it refuses.
// Paths come from Sound, raw bytes from FileBytes, and Rms reduces a run of samples to one
// loudness figure so that two clips can be compared. A failed load converts to false and carries
// its message in error, so the tests look at the result before they touch the clip.
std::string Sound(const std::string& file) { return std::string(WOBBLY_ASSETS_DIR) + "/sounds/" + file; }

// A file that is not there gives an empty buffer instead of a failure, so callers check the size
// before they rely on the content.
Bytes FileBytes(const std::string& path) {
    const auto content = engine::AtomicFile::ReadIfExists(path);
    if (!content) return {};
    return Bytes(content->begin(), content->end());
}

// The squares are summed in double because a single one can reach 2^30 and a few of them would
// overflow an int. No samples gives 0 instead of a division by zero. For {3, 4} the result is
// sqrt(25 / 2), about 3.54.
double Rms(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += double(s) * double(s);
    return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

// The played clips, as the web page ships them.
const char* const kPlayed[] = {"GUI_Click", "LevelWin", "MergePop", "LandTick", "PerfectChord", "GoldFanfare", "RoundLost", "NoMerge"};

TEST(OggVorbis, EveryShippedClipDecodesToItsWaveSource) {
    for (const char* name : kPlayed) {
        const auto ogg = engine::LoadSound(Sound(std::string(name) + ".ogg"));
        const auto wav = engine::LoadWav(Sound(std::string(name) + ".wav"));
        ASSERT_TRUE(ogg) << ogg.error;
        ASSERT_TRUE(wav) << wav.error;
        EXPECT_EQ(ogg.clip->name(), name);
        EXPECT_EQ(ogg.clip->sampleRate(), wav.clip->sampleRate()) << name;
        EXPECT_EQ(ogg.clip->channels(), wav.clip->channels()) << name;
        EXPECT_EQ(ogg.clip->frameCount(), wav.clip->frameCount()) << name;
        // Lossy, but the same sound: what differs is far quieter than the clip itself.
        std::vector<std::int16_t> difference;
        const auto& a = ogg.clip->samples();
        const auto& b = wav.clip->samples();
        // The frame counts above are checked with EXPECT, which lets the test go on, so the
        // lengths may still differ here and the shorter one bounds the loop.
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            difference.push_back(static_cast<std::int16_t>(std::clamp(int(a[i]) - int(b[i]), -32768, 32767)));
        // The limit scales with the source: a clip with an RMS of 4000 allows a difference below
        // 1000.
        EXPECT_LT(Rms(difference), 0.25 * Rms(b)) << name << ": the .ogg is not an encoding of the .wav";
    }
}

TEST(OggVorbis, TheLoaderReadsEitherFormatByItsBytes) {
    const Bytes ogg = FileBytes(Sound("MergePop.ogg"));
    ASSERT_FALSE(ogg.empty());
    const auto decoded = engine::ReadOggVorbis(ogg, "MergePop");
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(engine::LoadSound(Sound("MergePop.wav")).clip->frameCount(), decoded.clip->frameCount());
    // The WAVE reader alone does not take an Ogg file.
    const auto asWav = engine::LoadWav(Sound("MergePop.ogg"));
    EXPECT_FALSE(asWav);
    EXPECT_NE(asWav.error.find("not a RIFF/WAVE file"), std::string::npos) << asWav.error;
    const auto missing = engine::LoadSound("/nonexistent/Nothing.ogg");
    EXPECT_NE(missing.error.find("/nonexistent/Nothing.ogg"), std::string::npos) << missing.error;
}

TEST(OggVorbis, DamagedStreamsAreRefusedWithTheClipsName) {
    const Bytes whole = FileBytes(Sound("MergePop.ogg"));
    ASSERT_GT(whole.size(), 200u);
    Bytes headerOnly(whole.begin(), whole.begin() + 60);
    Bytes scrambled = whole;
    // The first 40 bytes stay intact so that the data still opens like an Ogg file and fails
    // later, as an unreadable stream. XOR with a non-zero value changes each byte it touches.
    for (std::size_t i = 40; i < scrambled.size(); i += 7) scrambled[i] = static_cast<std::uint8_t>(scrambled[i] ^ 0x5A);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "not an Ogg file"},
        {"a WAVE file", FileBytes(Sound("MergePop.wav")), "not an Ogg file"},
        {"cut after the first page's start", headerOnly, "not a readable Ogg Vorbis stream"},
        {"scrambled", scrambled, "not a readable Ogg Vorbis stream"},
    };
    for (const Case& c : cases) {
        const auto load = engine::ReadOggVorbis(c.bytes, "clip");
        EXPECT_FALSE(load) << c.what;
        EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.what << ": " << load.error;
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix.
        EXPECT_EQ(load.error.rfind("clip: ", 0), 0u) << "the message names the clip";
    }
}

}  // namespace
