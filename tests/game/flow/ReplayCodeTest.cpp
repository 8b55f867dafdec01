// Replay codes: every field of a round comes back from its code, a long round stays short, and
// each way a code arrives damaged is refused with its own message instead of being half read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/Replay.h"

namespace {

using game::DecodeReplay;
using game::Difficulty;
using game::EncodeReplay;
using game::Replay;

Replay DailyRound() {
    Replay r;
    r.date = "2026-03-14";
    r.difficulty = Difficulty::Normal;
    for (int i = 0; i < 40; ++i) r.taps.push_back((i * 7) % 25);
    return r;
}

Replay SavedTwoSidedRound() {
    Replay r;
    r.seed = 0xFEDCBA98u;
    r.difficulty = Difficulty::Hard;
    r.gravity = game::rules::Gravity::TwoSided;
    r.gridSize = 6;
    r.startScore = 123456;
    r.startLevel = 17;
    for (int i = 0; i < 36; ++i) r.startBoard.push_back(static_cast<std::uint8_t>(i % 11));
    r.taps = {0, 35, r.undoTap(), 12};
    return r;
}

// The code's characters as bytes and back, to make a code that only a tampering tool could.
std::vector<std::uint8_t> ReplayBytes(const std::string& code) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::vector<std::uint8_t> bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : code) {
        buffer = (buffer << 6) | static_cast<unsigned>(alphabet.find(c));
        bits += 6;
        if (bits >= 8) bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits -= 8)));
    }
    return bytes;
}

std::string Code(const std::vector<std::uint8_t>& bytes) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string code;
    unsigned buffer = 0;
    int bits = 0;
    for (std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 6) code += alphabet[(buffer >> (bits -= 6)) & 63u];
    }
    if (bits > 0) code += alphabet[(buffer << (6 - bits)) & 63u];
    return code;
}

// Its board's bits end half-way through a byte, and the taps follow them.
Replay SavedRound() {
    Replay r;
    r.seed = 77;
    r.startScore = 640;
    for (int i = 0; i < 25; ++i) r.startBoard.push_back(static_cast<std::uint8_t>(1 + i % 10));
    r.taps = {0, r.undoTap(), 1, 24, 13};
    return r;
}

TEST(ReplayCode, EveryFieldComesBack) {
    for (const Replay& round : {DailyRound(), SavedTwoSidedRound(), SavedRound(), Replay{}}) {
        const std::string code = EncodeReplay(round);
        const auto decoded = DecodeReplay(code);
        ASSERT_TRUE(decoded.replay) << decoded.error;
        EXPECT_EQ(*decoded.replay, round) << code;
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
    }
}

TEST(ReplayCode, ThreeHundredTapsStayUnderThreeHundredCharacters) {
    Replay round;
    round.seed = 4000000000u;
    for (int i = 0; i < 300; ++i) round.taps.push_back(24 - i % 25);
    EXPECT_LT(EncodeReplay(round).size(), 300u);
}

TEST(ReplayCode, EachDamageHasItsMessage) {
    const std::string good = EncodeReplay(DailyRound());
    std::vector<std::uint8_t> newer = ReplayBytes(good);
    newer[1] = 2;
    std::string changed = good;
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string lastChanged = good;
    lastChanged.back() = lastChanged.back() == 'A' ? 'B' : 'A';
    const std::string junk(1024 * 1024, 'x');

    struct Case {
        const char* what;
        std::string code;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"cut in half", good.substr(0, good.size() / 2), "is cut short"},
        {"cut by one character", good.substr(0, good.size() - 1), "is cut short"},
        {"one character changed", changed, "is damaged"},
        {"the last character changed", lastChanged, "is damaged"},
        {"a character pasted on", good + "A", "is damaged"},
        {"a newer version", Code(newer), "comes from another version of the game (format 2"},
        {"1 MB of junk", junk, "is far too long"},
        {"another game's code", "SGVsbG8gd29ybGQ", "is not one of this game's"},
        {"a whole address", "https://example.org/#replay=" + good, "has a character no code has (':' at 6)"},
        {"a space", " " + good, "has a character no code has (0x20 at 1)"},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodeReplay(c.code);
        EXPECT_FALSE(decoded.replay) << c.what;
        EXPECT_NE(decoded.error.find(c.message), std::string::npos) << c.what << ": " << decoded.error;
        EXPECT_EQ(decoded.error.rfind("This replay code ", 0), 0u) << c.what;
    }
}

TEST(ReplayCode, AWellCheckedCodeOfAnImpossibleRoundIsRefused) {
    // The check matches, but a field holds what no round has: a tap past the last cell, a board
    // of 0 x 0, a date that is no day.
    Replay tapOutside = DailyRound();
    tapOutside.taps.push_back(26);
    Replay noBoard;
    noBoard.gridSize = 0;
    Replay noDay = DailyRound();
    noDay.date = "2026-02-30";
    for (const Replay& r : {tapOutside, noBoard}) {
        const auto decoded = DecodeReplay(EncodeReplay(r));
        EXPECT_FALSE(decoded.replay);
        EXPECT_NE(decoded.error.find("holds a round no game could play"), std::string::npos) << decoded.error;
    }
    // A date that is no day is written as no date: the round reads back as one of the main game.
    const auto decoded = DecodeReplay(EncodeReplay(noDay));
    ASSERT_TRUE(decoded.replay);
    EXPECT_FALSE(decoded.replay->daily());
}

}  // namespace
