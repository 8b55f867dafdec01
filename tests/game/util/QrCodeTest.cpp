// The QR encoder against published values and against a real reader: what a phone's camera
// takes off the transfer screen must be the code, byte for byte, at every size the game makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "game/util/QrCode.h"

namespace {

using game::QrCode;

// The worked example every QR tutorial uses: "HELLO WORLD" at version 1, medium.
TEST(QrCode, ReedSolomonMatchesThePublishedExample) {
    // The second argument of the call below is the number of check bytes wanted: 16 data bytes go
    // in and 10 come out, compared in order.
    const std::vector<std::uint8_t> data = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
    const std::vector<std::uint8_t> ecc = {196, 35, 39, 119, 235, 215, 231, 226, 93, 23};
    EXPECT_EQ(QrCode::ReedSolomonRemainder(data, 10), ecc);
}

TEST(QrCode, FormatAndVersionBitsMatchThePublishedTables) {
    const struct {
        QrCode::Level level;
        int mask;
        // Written as binary text with the most significant bit first, so leading zeros stay
        // visible. std::stoul with base 2 turns it into the number the encoder returns.
        const char* bits;
    } formats[] = {
        {QrCode::Level::Low, 0, "111011111000100"},    {QrCode::Level::Low, 1, "111001011110011"},
        {QrCode::Level::Low, 2, "111110110101010"},    {QrCode::Level::Low, 3, "111100010011101"},
        {QrCode::Level::Low, 4, "110011000101111"},    {QrCode::Level::Low, 5, "110001100011000"},
        {QrCode::Level::Low, 6, "110110001000001"},    {QrCode::Level::Low, 7, "110100101110110"},
        {QrCode::Level::Medium, 0, "101010000010010"}, {QrCode::Level::Medium, 1, "101000100100101"},
        {QrCode::Level::Medium, 2, "101111001111100"}, {QrCode::Level::Medium, 3, "101101101001011"},
        {QrCode::Level::Medium, 4, "100010111111001"}, {QrCode::Level::Medium, 5, "100000011001110"},
        {QrCode::Level::Medium, 6, "100111110010111"}, {QrCode::Level::Medium, 7, "100101010100000"},
    };
    for (const auto& f : formats)
        EXPECT_EQ(QrCode::FormatBits(f.level, f.mask), std::stoul(f.bits, nullptr, 2)) << f.bits;

    // Version 7 is the smallest symbol that carries version bits and 40 the largest, so both ends
    // of the range are covered.
    const struct {
        int version;
        const char* bits;
    } versions[] = {
        {7, "000111110010010100"}, {8, "001000010110111100"}, {21, "010101011010000011"}, {40, "101000110001101001"}};
    for (const auto& v : versions) EXPECT_EQ(QrCode::VersionBits(v.version), std::stoul(v.bits, nullptr, 2)) << v.version;
}

// The byte-mode capacities of the published table, and the smallest version picked at each
// edge: one byte more than a version holds takes the next.
TEST(QrCode, PicksTheSmallestVersionThatHoldsTheBytes) {
    const struct {
        int version;
        QrCode::Level level;
        int bytes;
    } capacities[] = {
        {1, QrCode::Level::Low, 17},     {1, QrCode::Level::Medium, 14},  {2, QrCode::Level::Low, 32},
        {10, QrCode::Level::Low, 271},   {10, QrCode::Level::Medium, 213}, {21, QrCode::Level::Low, 929},
        {27, QrCode::Level::Medium, 1125}, {40, QrCode::Level::Low, 2953}, {40, QrCode::Level::Medium, 2331},
    };
    for (const auto& c : capacities) {
        EXPECT_EQ(QrCode::ByteCapacity(c.version, c.level), c.bytes) << c.version;
        // A lowercase letter is outside QR's alphanumeric set, so this text needs byte mode and
        // its length equals the byte count being tested.
        const std::optional<QrCode> fits = QrCode::Encode(std::string(static_cast<std::size_t>(c.bytes), 'a'), c.level);
        // A fatal assertion, because the next lines dereference the optional.
        ASSERT_TRUE(fits) << c.version;
        EXPECT_EQ(fits->version(), c.version);
        // Each version adds four modules a side: version 1 is 21 wide and version 40 is 177.
        EXPECT_EQ(fits->size(), c.version * 4 + 17);
        // For example, 17 bytes at Low fill version 1, and 18 must move up to version 2.
        const std::optional<QrCode> over = QrCode::Encode(std::string(static_cast<std::size_t>(c.bytes) + 1, 'a'), c.level);
        // Version 40 has no successor, so Encode reports text that is too long with an empty
        // optional.
        if (c.version == QrCode::kMaxVersion) {
            EXPECT_FALSE(over) << "nothing holds more than the largest version";
        } else {
            ASSERT_TRUE(over);
            EXPECT_EQ(over->version(), c.version + 1);
        }
    }
}

// Text in the transfer code's alphabet, the same for every run.
std::string QrTestCode(std::size_t length) {
    // Exactly 64 characters (26 + 26 + 10 + 2), so the remainder by 64 below reaches each of them
    // and never the terminating zero.
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    // The seed must not be zero: the shift-and-xor steps would then give zero forever and the text
    // would repeat one letter. The fixed seed also makes a shorter text the beginning of a longer
    // one.
    std::uint32_t state = 2463534242u;
    for (std::size_t i = 0; i < length; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        text += kAlphabet[state % 64];
    }
    return text;
}

// Four pixels a module and the four-module quiet zone a reader needs.
std::filesystem::path WriteQrPng(const QrCode& code, const std::string& name) {
    constexpr int kScale = 4, kQuiet = 4;
    // The quiet zone counts on both sides: a version 1 symbol gives (21 + 8) * 4 = 116 pixels.
    const int side = (code.size() + 2 * kQuiet) * kScale;
    // One grey byte a pixel, all white to begin with. Only dark modules are painted, which leaves
    // the quiet zone as it is.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side), 255);
    for (int y = 0; y < code.size(); ++y)
        for (int x = 0; x < code.size(); ++x) {
            // A dark module fills a 4 by 4 block shifted by the quiet zone, so module (0, 0)
            // starts at pixel column 16 of row 16.
            if (!code.dark(x, y)) continue;
            for (int py = 0; py < kScale; ++py)
                for (int px = 0; px < kScale; ++px)
                    pixels[static_cast<std::size_t>(((y + kQuiet) * kScale + py) * side + (x + kQuiet) * kScale + px)] = 0;
        }
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    // The last argument is the row stride, equal to the width because rows are packed without
    // padding. stb returns 0 on failure, which is recorded here while the path is still returned.
    EXPECT_NE(stbi_write_png(path.string().c_str(), side, side, 1, pixels.data(), side), 0);
    return path;
}

// Returns what zbarimg prints. If the pipe can't be opened or no symbol is found the result is
// empty, so the caller sees a text mismatch rather than a separate error.
std::string ReadWithZbar(const std::filesystem::path& png) {
    // All symbologies are switched off first and QR is then switched on, so the order of the two
    // options counts. The raw option drops the type prefix that would otherwise stand before the
    // text.
    const std::string command = "zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + png.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        pclose(pipe);
    }
    // zbarimg ends its output with a newline that is not part of the code. Just one is removed, to
    // keep the comparison exact.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST(QrCode, AReaderTakesBackWhatWasEncoded) {
    // The shell's lookup returns 0 only when the program is found. Without it the test is skipped,
    // so a machine lacking the tool does not report a failure.
    if (std::system("command -v zbarimg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "zbarimg (Debian's zbar-tools, see scripts/install-deps) is not installed";
    const struct {
        const char* what;
        std::string text;
        QrCode::Level level;
    } cases[] = {
        {"short", "W1", QrCode::Level::Medium},
        {"a version with a single block", QrTestCode(100), QrCode::Level::Low},
        {"long and short blocks mixed", QrTestCode(400), QrCode::Level::Medium},
        {"a typical transfer code", QrTestCode(900), QrCode::Level::Low},
        {"the longest code a symbol holds", QrTestCode(2953), QrCode::Level::Low},
    };
    for (const auto& c : cases) {
        const std::optional<QrCode> code = QrCode::Encode(c.text, c.level);
        ASSERT_TRUE(code) << c.what;
        // The file name carries the text length, which differs in each case, so every picture
        // remains available after a failure.
        EXPECT_EQ(ReadWithZbar(WriteQrPng(*code, std::string("qr-") + std::to_string(c.text.size()) + ".png")), c.text)
            << c.what << " (version " << code->version() << ", mask " << code->mask() << ")";
    }
}

// Every mask must read back, not only the one the penalty picks for the cases above.
TEST(QrCode, EveryMaskReads) {
    if (std::system("command -v zbarimg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "zbarimg (Debian's zbar-tools, see scripts/install-deps) is not installed";
    // Indexed by mask number, 0 to 7.
    std::vector<bool> seen(8, false);
    // The encoder chooses the mask itself, so the loop varies the text to bring up different ones.
    // It tries lengths 20, 23, 26 and so on up to 197, and stops early once all eight have been
    // seen.
    for (std::size_t length = 20; length < 200 && std::find(seen.begin(), seen.end(), false) != seen.end(); length += 3) {
        const std::string text = QrTestCode(length);
        const std::optional<QrCode> code = QrCode::Encode(text);
        ASSERT_TRUE(code);
        // One reading per mask is enough, and this spares another run of the external program.
        if (seen[static_cast<std::size_t>(code->mask())]) continue;
        seen[static_cast<std::size_t>(code->mask())] = true;
        EXPECT_EQ(ReadWithZbar(WriteQrPng(*code, "qr-mask-" + std::to_string(code->mask()) + ".png")), text)
            << "mask " << code->mask();
    }
}

}  // namespace
