// Reading WAVE files: the accepted formats, skipped chunks, and damaged or foreign files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAVE files are assembled byte by byte in memory, so that each test can spoil one property and
// see how the reader answers. The Put helpers append to a buffer with the low byte first, and
// MakeWav calls them in file order from the values in a WavSpec. The first two tests pass such
// buffers to ReadWav, while the last two go through LoadWav with real paths. Errors are matched by
// a fragment of the message, not by its full text.
void PutU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Negative samples arrive here already cast to unsigned: -200 becomes 0xFF38 and is written as 38
// FF.
void PutU16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Exactly four characters are read with no check for the end, so shorter tags must be padded, as
// "fmt " is with its space.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe a file the reader accepts, with encoding 1 standing for PCM. A test
// changes just the field it is about, so a refusal can be traced to that field.
struct WavSpec {
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::vector<std::int16_t> samples{100, -200, 300, -400};
    bool extraChunkFirst = false;
};

// The body is built first because the RIFF header in front of it has to state its size.
Bytes MakeWav(const WavSpec& s) {
    Bytes body;
    PutTag(body, "WAVE");
    if (s.extraChunkFirst) {
        PutTag(body, "LIST");
        PutU32(body, 3);  // odd: one pad byte follows
        for (char c : {'a', 'b', 'c', '\0'}) body.push_back(static_cast<std::uint8_t>(c));
    }
    PutTag(body, "fmt ");
    PutU32(body, 16);
    PutU16(body, s.encoding);
    PutU16(body, s.channels);
    PutU32(body, s.rate);
    // Bytes per second: 22050 * 1 * 16 / 8 = 44100 for the defaults.
    PutU32(body, s.rate * s.channels * s.bits / 8);
    PutU16(body, static_cast<std::uint16_t>(s.channels * s.bits / 8));
    PutU16(body, s.bits);
    PutTag(body, "data");
    // Samples are written as two bytes each whatever bits says, so the 8-bit case differs in its
    // format chunk and not in its data.
    PutU32(body, static_cast<std::uint32_t>(s.samples.size() * 2));
    for (std::int16_t v : s.samples) PutU16(body, static_cast<std::uint16_t>(v));
    Bytes file;
    PutTag(file, "RIFF");
    // The size counts what follows this field, "WAVE" included. By default that is 4 + 24 for the
    // format chunk + 16 for the data chunk = 44, in a file of 52 bytes.
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    for (std::uint8_t v : body) file.push_back(v);
    return file;
}

TEST(WavReader, ReadsMonoAndStereoSixteenBitPcm) {
    const auto mono = engine::ReadWav(MakeWav({}), "mono");
    ASSERT_TRUE(mono) << mono.error;
    EXPECT_EQ(mono.clip->name(), "mono");
    EXPECT_EQ(mono.clip->channels(), 1);
    EXPECT_EQ(mono.clip->sampleRate(), 22050);
    EXPECT_EQ(mono.clip->samples(), (std::vector<std::int16_t>{100, -200, 300, -400}));
    EXPECT_FLOAT_EQ(mono.clip->length(), 4.0f / 22050.0f);

    WavSpec stereo;
    stereo.channels = 2;
    // The reader has to step over an unknown chunk and its pad byte to find the format chunk;
    // skipping just the 3 declared bytes would leave it one byte off.
    stereo.extraChunkFirst = true;
    const auto load = engine::ReadWav(MakeWav(stereo), "stereo");
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.clip->channels(), 2);
    // The same four samples now make two frames of two channels.
    EXPECT_EQ(load.clip->frameCount(), 2u);
    EXPECT_EQ(load.clip->samples().back(), -400);
}

TEST(WavReader, RefusesWhatItCannotPlayWithAMessage) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* expected;
    };
    WavSpec eightBit;
    eightBit.bits = 8;
    WavSpec compressed;
    compressed.encoding = 2;
    WavSpec surround;
    surround.channels = 6;
    Bytes truncated = MakeWav({});
    // The file shrinks from 52 to 49 bytes while the data chunk still announces 8 bytes, of which
    // 5 are left.
    truncated.resize(truncated.size() - 3);
    Bytes noData = MakeWav({});
    noData.resize(36);  // RIFF header and format chunk only
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"8-bit", MakeWav(eightBit), "only 16-bit PCM"},
        {"compressed", MakeWav(compressed), "only 16-bit PCM"},
        {"six channels", MakeWav(surround), "only mono or stereo"},
        {"truncated data", truncated, "runs past the end"},
        {"no data chunk", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        const auto load = engine::ReadWav(c.bytes, "clip");
        EXPECT_FALSE(load) << c.what;
        EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.what << ": " << load.error;
        EXPECT_EQ(load.error.rfind("clip: ", 0), 0u) << "the message names the clip";
    }
}

TEST(WavReader, LoadsEveryShippedSoundAndNamesItAfterTheFile) {
    for (const char* name :
         {"GlassHit", "GlassPour", "GlassWinAnim", "GlassFull", "LevelWin", "GUI_Click", "GUI_CoinCollect"}) {
        const auto load = engine::LoadWav(std::string(WOBBLY_ASSETS_DIR) + "/sounds/" + name + ".wav");
        ASSERT_TRUE(load) << load.error;
        EXPECT_EQ(load.clip->name(), name);
        EXPECT_EQ(load.clip->channels(), 1);
        EXPECT_GT(load.clip->length(), 0.05f);
        EXPECT_LT(load.clip->length(), 2.0f) << "effects stay short";
    }
    const auto missing = engine::LoadWav("/nonexistent/Nothing.wav");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("/nonexistent/Nothing.wav"), std::string::npos);
}

// A pipe would stall the start for ever, an endless device would fill memory.
TEST(WavReader, ASoundPathThatIsNoFileIsAnErrorWithoutAHang) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("wobbly-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // This must succeed before the loop: without the pipe the load would fail for another reason
    // and the case would prove nothing.
    ASSERT_EQ(::mkfifo((folder / "Pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "Zero.wav");
    for (const char* name : {"Pipe.wav", "Zero.wav"}) {
        const auto load = engine::LoadWav((folder / name).string());
        EXPECT_FALSE(load) << name;
        EXPECT_NE(load.error.find("is not a regular file"), std::string::npos) << load.error;
    }
    // Removing the folder deletes the link itself and does not follow it to the device.
    std::filesystem::remove_all(folder);
}

}  // namespace
