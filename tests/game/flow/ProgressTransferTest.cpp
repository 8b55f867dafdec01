// Transfer codes: a record and its preferences come back whole, the code stays URL-safe and
// shorter than the text it carries, and each way a code arrives damaged is refused with a
// message of its own instead of being half read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/ProgressJson.h"
#include "game/flow/ProgressTransfer.h"
#include "game/util/LzPack.h"
#include "game/util/UrlSafeBytes.h"

namespace {

using game::ProgressTransfer;
using game::TransferredProgress;

// Gives the codes a realistic load: scores, a switch turned off, a full board and preferences of
// several types. The tests rely on its size as well, since the packing test needs text that
// repeats.
TransferredProgress SomeProgress() {
    TransferredProgress p;
    p.record.Level = 12;
    p.record.bestScore = 98765;
    p.record.currentScore = 4321;
    p.record.score = 21;
    p.record.musicOn = false;
    p.record.appQuitTime = 1065312000.5;
    p.record.tutorialDone = true;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            p.record.tiles.emplace_back(engine::Vec3{1.1f * static_cast<float>(c), 0.0f, -0.7f * static_cast<float>(r)},
                                        false, 1 + (c + r) % 9, engine::IVec2{c, r});
    // The preferences mix strings, whole numbers and a fraction, and each must keep its type
    // through the code.
    p.preferences["settings.difficulty"] = "hard";
    p.preferences["stats.roundsPlayed"] = 40;
    p.preferences["stats.recentHighest"] = "7,8,9,10";
    p.preferences["volume"] = 0.25;
    // A year of daily results: what makes a long code.
    for (int day = 1; day <= 28; ++day) {
        // The zero in front keeps the dates at one length. Three keys for each of 28 days make 84
        // entries that differ in a few characters, which suits the packing.
        const std::string d = "2026-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        p.preferences["daily.best." + d] = 1000 + day;
        p.preferences["daily.score." + d] = 900 + day;
        p.preferences["daily.block." + d] = 8;
    }
    return p;
}

// The bytes of a code, to make codes only a tampering tool could.
std::vector<std::uint8_t> Bytes(const std::string& code) {
    std::vector<std::uint8_t> bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : code) {
        buffer = (buffer << 6) | static_cast<unsigned>(game::SextetOf(c));
        bits += 6;
        // The subtraction happens before the shift, so after two characters (12 bits) the buffer
        // moves right by 4, the top 8 bits become a byte and 4 bits stay for the next. Bits left
        // over at the end are padding and are dropped.
        if (bits >= 8) bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits -= 8)));
    }
    return bytes;
}

// The bytes with their check made right again after a change.
std::string Resealed(std::vector<std::uint8_t> bytes) {
    // Fewer than four bytes cannot hold the check, and the erase below would reach before the
    // start.
    if (bytes.size() < 4) return {};
    bytes.erase(bytes.end() - 4, bytes.end());
    const std::uint32_t crc = game::Crc32(bytes, bytes.size());
    // The check covers the bytes before it and is stored lowest byte first: 0x11223344 is added as
    // 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return game::ToBase64Url(bytes);
}

TEST(ProgressTransfer, RecordAndPreferencesComeBackWhole) {
    // The default progress is the small extreme: no tiles and no preferences set.
    for (const TransferredProgress& progress : {SomeProgress(), TransferredProgress{}}) {
        const std::string code = ProgressTransfer::Encode(progress);
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
        const auto decoded = ProgressTransfer::Decode(code);
        ASSERT_TRUE(decoded.progress) << decoded.error;
        EXPECT_EQ(decoded.progress->record, progress.record);
        // Comparing the dumped texts also checks that the preferences keep their order and number
        // types.
        EXPECT_EQ(decoded.progress->preferences.dump(), progress.preferences.dump());
    }
}

TEST(ProgressTransfer, PackingPaysForARecordWithABoardAndDailyResults) {
    const TransferredProgress progress = SomeProgress();
    nlohmann::ordered_json json;
    json["record"] = progress.record;
    json["preferences"] = progress.preferences;
    // The length the unpacked text would have as Base64, which spends four characters on three
    // bytes. The code must stay under half of that.
    const std::size_t plain = json.dump().size() * 4 / 3;
    EXPECT_LT(ProgressTransfer::Encode(progress).size(), plain / 2);
}

TEST(ProgressTransfer, ACodePastedWithBlanksAroundItReads) {
    const std::string code = ProgressTransfer::Encode(SomeProgress());
    EXPECT_TRUE(ProgressTransfer::Decode("  " + code + "\r\n").progress);
}

TEST(ProgressTransfer, EachDamageHasItsMessage) {
    const std::string good = ProgressTransfer::Encode(SomeProgress());
    std::vector<std::uint8_t> later = Bytes(good);
    // The second byte is the format version and the third holds the flags. Both changed codes are
    // resealed below; with a check that no longer matched, they would be refused as damaged before
    // these bytes mattered.
    later[1] = 2;
    std::vector<std::uint8_t> unknownFlag = Bytes(good);
    unknownFlag[2] = 0x80;
    std::string changed = good;
    // Writes 'A', or 'B' where an 'A' already stands, so the character is sure to change.
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string lastChanged = good;
    lastChanged.back() = lastChanged.back() == 'A' ? 'B' : 'A';
    TransferredProgress nested = SomeProgress();
    // Encode takes a list as a preference without complaint; it is Decode that refuses it, so the
    // code is sound but its content is not.
    nested.preferences["daily.round"] = nlohmann::ordered_json::array({1, 2});

    struct Case {
        const char* what;
        std::string code;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"only blanks", " \n", "is empty"},
        {"cut in half", good.substr(0, good.size() / 2), "is cut short"},
        {"cut by one character", good.substr(0, good.size() - 1), "is cut short"},
        {"its first characters only", good.substr(0, 3), "is cut short"},
        {"one character changed", changed, "is damaged"},
        {"the last character changed", lastChanged, "is damaged"},
        {"a character pasted on", good + "A", "is damaged"},
        {"a flag no game sets", Resealed(unknownFlag), "is damaged"},
        {"a later version", Resealed(later), "comes from a later version of the game (format 2)"},
        {"1 MB of junk", std::string(1024 * 1024, 'x'), "is far too long"},
        {"a replay code", "twEdAQAFAQAAAAAA", "is not one of this game's"},
        {"a whole address", "https://example.org/#progress=" + good, "has a character no code has"},
        {"a nested preference", ProgressTransfer::Encode(nested), "holds settings this game cannot read"},
    };
    for (const Case& c : cases) {
        const auto decoded = ProgressTransfer::Decode(c.code);
        EXPECT_FALSE(decoded.progress) << c.what;
        EXPECT_NE(decoded.error.find(c.message), std::string::npos) << c.what << ": " << decoded.error;
        // A result of 0 means the message starts with these words, whichever damage was found.
        EXPECT_EQ(decoded.error.rfind("This transfer code ", 0), 0u) << c.what;
    }
}

TEST(LzPack, TextsComeBackWhole) {
    std::string repeats;
    for (int i = 0; i < 200; ++i) repeats += "{\"blockValue\":" + std::to_string(i % 10) + ",\"isTileEmpty\":false}";
    // Covers texts too short to gain from packing, and long runs of one character or a short
    // group, where a reference can overlap the bytes it is still producing. The binary text gives
    // its length of 8 because a zero byte would otherwise end it.
    const std::string cases[] = {"", "a", "abc", "abcd", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "abcabcabcabcabcabcx",
                                 std::string(70000, 'z'), repeats, std::string("\0\x01\xff\0\0\0\0\0", 8)};
    for (const std::string& text : cases) {
        // The limit equals the text's exact size, so a result that just reaches it must be
        // accepted.
        const auto back = game::LzUnpack(game::LzPack(text), text.size());
        ASSERT_TRUE(back) << text.size();
        EXPECT_EQ(*back, text);
    }
    EXPECT_LT(game::LzPack(repeats).size(), repeats.size() / 4);
}

TEST(LzPack, HostileInputIsRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> packed;
        std::size_t maxSize;
    };
    // A packed text opens with a count of literals and the literals themselves, followed by a
    // reference. A byte with its top bit set says that the number goes on, so a final 0x80 leaves
    // it unfinished. The last two cases are well formed up to the point where the output would
    // pass the limit, for example four literals against a limit of 3.
    const Case cases[] = {
        {"nothing at all", {}, 100},
        {"more literals than bytes", {5, 'a', 'b'}, 100},
        {"a reference before the start", {1, 'a', 0, 1}, 100},
        {"a reference with nothing unpacked", {0, 0, 0}, 100},
        {"a length cut short", {1, 'a', 0x80}, 100},
        {"a varint without end", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 100},
        {"growing past the size asked", {1, 'a', 0xFF, 0x03, 0, 0, 0}, 100},
        {"literals past the size asked", {4, 'a', 'b', 'c', 'd'}, 3},
    };
    for (const Case& c : cases) EXPECT_FALSE(game::LzUnpack(c.packed, c.maxSize)) << c.what;
}

}  // namespace
