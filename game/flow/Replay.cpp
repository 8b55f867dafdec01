// The replay code's bytes: varints for numbers, taps packed at the fewest bits a cell index
// needs, so a 5 x 5 round of three hundred taps is about 260 characters.
#include "game/flow/Replay.h"

#include <array>
#include <cstdio>

#include "game/flow/DailyBoard.h"
#include "game/rules/Board.h"
#include "game/locale/Localization.h"
#include "game/util/UrlSafeBytes.h"

namespace game {

namespace replay_bytes {

// Tells a code of this game from any other base64url text at its first byte.
constexpr std::uint8_t kMagic = 0xB7;
// Keeps the cell count at 16384 or less, which bounds the start board and makes a tap 15 bits at
// most.
constexpr int kMaxGridSize = 128;

// Each bit tells the reader what to expect: kDaily puts a date where the seed would be,
// kStartBoard adds a block of cells, and kTwoSided changes only the gravity.
enum Flag : std::uint8_t { kDaily = 1, kTwoSided = 2, kStartBoard = 4 };

// The bits one tap takes: enough for every cell index and the undo after them.
int TapBits(int gridSize) {
    // For a 5 x 5 grid the values run from 0 to 25, with 25 as the undo; 16 is too few and 32 is
    // enough, so a tap takes 5 bits. Writer and reader both call this, so they agree without
    // storing the width.
    int bits = 1;
    while ((1 << bits) <= gridSize * gridSize) ++bits;
    return bits;
}

// Byte does not reset the bit position, so a run of bits needs a Writer of its own, whose bytes
// are then appended to the body.
class Writer {
public:
    void Byte(std::uint8_t b) { bytes.push_back(b); }
    void Varint(std::uint32_t v) {
        // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes
        // 0xAC 0x02.
        while (v >= 0x80) {
            Byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<std::uint8_t>(v));
    }
    void Bits(std::uint32_t v, int count) {
        // Fills each byte from its lowest bit, and a value may cross into the next byte. Taps 25
        // and 3 at 5 bits each give 0x79 0x00. Bits left over in the last byte stay 0.
        for (int i = 0; i < count; ++i) {
            if (bitAt_ == 0) Byte(0);
            if ((v >> i) & 1u) bytes.back() = static_cast<std::uint8_t>(bytes.back() | (1u << bitAt_));
            bitAt_ = (bitAt_ + 1) % 8;
        }
    }
    std::vector<std::uint8_t> bytes;

private:
    int bitAt_ = 0;
};

// Reads the bytes from begin up to, but not including, end. It keeps a reference, so the vector
// must outlive it, and a false result means the caller has to give up.
class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes), at_(begin), end_(end) {}
    // Whole bytes start after any bits read before them, as the writer puts them.
    bool Byte(std::uint8_t& b) {
        // Drops what is left of a partly read byte. A 5 x 5 start board takes 100 bits, so half of
        // its 13th byte is skipped before the tap count.
        bitAt_ = 0;
        return Raw(b);
    }
    bool Varint(std::uint32_t& v) {
        v = 0;
        // Five bytes are enough for 32 bits, so a number that asks for a sixth is refused. 0xAC
        // 0x02 reads as 300, while 0xAC 0x82 0x00 is refused for its zero end.
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            // One number, one spelling: a trailing zero byte would read as a longer one.
            if (!(b & 0x80)) return shift == 0 || b != 0;
        }
        return false;
    }
    bool Bits(std::uint32_t& v, int count) {
        v = 0;
        for (int i = 0; i < count; ++i) {
            // current_ outlives the call, so the next value goes on in the middle of the same
            // byte.
            if (bitAt_ == 0 && !Raw(current_)) return false;
            v |= static_cast<std::uint32_t>((current_ >> bitAt_) & 1u) << i;
            bitAt_ = (bitAt_ + 1) % 8;
        }
        return true;
    }
    bool AtEnd() const { return at_ == end_; }

private:
    bool Raw(std::uint8_t& b) {
        if (at_ >= end_) return false;
        b = bytes_[at_++];
        return true;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
    std::size_t end_;
    std::uint8_t current_ = 0;
    int bitAt_ = 0;
};

// Said to the player (the page shows it where a link cannot be watched), in their language.
ReplayDecode Refused(std::string_view why, TextValues values = {}) { return ReplayDecode{std::nullopt, Tr(why, values)}; }

std::string Printable(char c) {
    // Blanks, control characters and bytes outside ASCII are shown as hex, a blank as 0x20. The
    // cast to unsigned char keeps a negative char from printing as eight digits.
    if (c >= 0x21 && c <= 0x7E) return std::string("'") + c + "'";
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(c));
    return text;
}

bool ReadDate(Reader& in, std::string& date) {
    std::uint32_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    // The limit on the year keeps it to four digits, so the text has the form IsDate is asked
    // about.
    if (!in.Varint(year) || !in.Byte(month) || !in.Byte(day) || year > 9999) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(year), static_cast<unsigned>(month),
                  static_cast<unsigned>(day));
    date = text;
    return daily::IsDate(date);
}

// The round after the header; false when a field holds what no round of the game has.
bool ReadRound(Reader& in, Replay& r) {
    std::uint8_t flags = 0;
    std::uint8_t difficulty = 0;
    std::uint8_t grid = 0;
    // The fields from here on must be read in the order EncodeReplay writes them, since nothing in
    // the bytes names them.
    if (!in.Byte(flags) || (flags & ~(kDaily | kTwoSided | kStartBoard)) != 0) return false;
    if (!in.Byte(difficulty) || difficulty > static_cast<std::uint8_t>(Difficulty::Hard)) return false;
    if (!in.Byte(grid) || grid < 1 || grid > kMaxGridSize) return false;
    r.difficulty = static_cast<Difficulty>(difficulty);
    r.gravity = (flags & kTwoSided) ? rules::Gravity::TwoSided : rules::Gravity::Column;
    r.gridSize = grid;
    if (flags & kDaily) {
        if (!ReadDate(in, r.date)) return false;
    } else {
        std::uint32_t seed = 0;
        if (!in.Varint(seed)) return false;
        r.seed = seed;
    }
    std::uint32_t score = 0;
    std::uint32_t level = 0;
    // A negative score was written as its 32-bit pattern and is cast back, so -5 travels as
    // 4294967291. A level with the top bit set is refused instead.
    if (!in.Varint(score) || !in.Varint(level) || level > 0x7FFFFFFFu) return false;
    r.startScore = static_cast<std::int32_t>(score);
    r.startLevel = static_cast<std::int32_t>(level);
    const int cells = r.gridSize * r.gridSize;
    if (flags & kStartBoard) {
        r.startBoard.resize(static_cast<std::size_t>(cells));
        for (auto& cell : r.startBoard) {
            std::uint32_t value = 0;
            if (!in.Bits(value, 4) || value > static_cast<std::uint32_t>(rules::Board::kWinValue)) return false;
            cell = static_cast<std::uint8_t>(value);
        }
    }
    std::uint32_t count = 0;
    // Checked before the reserve, so that a wrong count cannot ask for a huge block of memory. A
    // character carries 6 bits and a tap takes at least one, so no real code reaches this limit.
    if (!in.Varint(count) || count > Replay::kMaxCodeLength * 8) return false;
    const int bits = TapBits(r.gridSize);
    r.taps.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t tap = 0;
        // On a 5 x 5 grid five bits could hold up to 31; 25 is still the undo, and 26 to 31 are
        // refused.
        if (!in.Bits(tap, bits) || tap > static_cast<std::uint32_t>(cells)) return false;
        r.taps.push_back(static_cast<int>(tap));
    }
    // Bytes left after the last tap mean that the length and the fields disagree.
    return in.AtEnd();
}

}  // namespace replay_bytes

// The body is built first because its length stands before it in the code.
std::string EncodeReplay(const Replay& r) {
    using namespace replay_bytes;
    Writer body;
    // A date that fails the check is not written, and the round goes out with its seed instead.
    // The check also comes before the stoi calls, which cut the year, month and day from fixed
    // places: 2024-03-09 gives 2024, 3 and 9.
    const bool daily = r.daily() && daily::IsDate(r.date);
    std::uint8_t flags = 0;
    if (daily) flags |= kDaily;
    if (r.gravity == rules::Gravity::TwoSided) flags |= kTwoSided;
    if (!r.startBoard.empty()) flags |= kStartBoard;
    body.Byte(flags);
    body.Byte(static_cast<std::uint8_t>(r.difficulty));
    body.Byte(static_cast<std::uint8_t>(r.gridSize));
    if (daily) {
        body.Varint(static_cast<std::uint32_t>(std::stoi(r.date.substr(0, 4))));
        body.Byte(static_cast<std::uint8_t>(std::stoi(r.date.substr(5, 2))));
        body.Byte(static_cast<std::uint8_t>(std::stoi(r.date.substr(8, 2))));
    } else {
        body.Varint(r.seed);
    }
    body.Varint(static_cast<std::uint32_t>(r.startScore));
    body.Varint(static_cast<std::uint32_t>(r.startLevel));
    // An empty board adds no bytes, which matches the cleared kStartBoard flag.
    Writer packed;
    for (std::uint8_t value : r.startBoard) packed.Bits(value, 4);
    body.bytes.insert(body.bytes.end(), packed.bytes.begin(), packed.bytes.end());
    body.Varint(static_cast<std::uint32_t>(r.taps.size()));
    Writer taps;
    const int bits = TapBits(r.gridSize);
    for (int tap : r.taps) taps.Bits(static_cast<std::uint32_t>(tap), bits);
    body.bytes.insert(body.bytes.end(), taps.bytes.begin(), taps.bytes.end());

    Writer all;
    all.Byte(kMagic);
    all.Byte(static_cast<std::uint8_t>(Replay::kVersion));
    all.Varint(static_cast<std::uint32_t>(body.bytes.size()));
    all.bytes.insert(all.bytes.end(), body.bytes.begin(), body.bytes.end());
    // Covers the magic byte, the version and the length as well as the body. It is stored lowest
    // byte first, and DecodeReplay puts it together in the same order.
    const std::uint32_t crc = Crc32(all.bytes, all.bytes.size());
    for (int i = 0; i < 4; ++i) all.Byte(static_cast<std::uint8_t>(crc >> (8 * i)));
    return ToBase64Url(all.bytes);
}

// The checks go from the outside in: characters, magic, version, length, tail, CRC, and the round
// itself last. The player thus hears the first reason that applies, and ReadRound sees only bytes
// whose CRC matched.
ReplayDecode DecodeReplay(std::string_view code) {
    using namespace replay_bytes;
    if (code.empty()) return Refused("This replay code is empty.");
    if (code.size() > Replay::kMaxCodeLength) return Refused("This replay code is far too long to be one.");
    const Base64UrlRead read = ReadBase64Url(code);
    if (read.badAt != std::string_view::npos)
        return Refused("This replay code has a character no code has ({character} at {position}).",
                       {{"character", Printable(code[read.badAt])}, {"position", std::to_string(read.badAt + 1)}});
    const std::vector<std::uint8_t>& bytes = read.bytes;
    if (bytes.empty() || bytes[0] != kMagic) return Refused("This replay code is not one of this game's.");
    if (bytes.size() < 2) return Refused("This replay code is cut short.");
    if (bytes[1] != Replay::kVersion)
        return Refused("This replay code comes from another version of the game (format {format}, this game reads {ours}).",
                       {{"format", std::to_string(bytes[1])}, {"ours", std::to_string(Replay::kVersion)}});
    Reader header(bytes, 2, bytes.size());
    std::uint32_t length = 0;
    if (!header.Varint(length)) return Refused("This replay code is cut short.");
    // Steps over the length's own bytes. For 0xAC 0x02 at positions 2 and 3 the body starts at 4.
    // The loop stays inside the bytes because Varint has already found the end of the number.
    std::size_t bodyAt = 3;
    while (bytes[bodyAt - 1] & 0x80) ++bodyAt;
    const std::size_t expected = bodyAt + std::size_t{length} + 4;
    if (bytes.size() < expected) return Refused("This replay code is cut short.");
    // A character past the last byte, or bits set after it in the last character (a changed
    // last character may touch only those), would otherwise pass unseen.
    if (bytes.size() > expected || read.spareBits >= 6) return Refused("This replay code is damaged (it runs on past its end).");
    if (read.spare != 0) return Refused("This replay code is damaged (its last character is not one a code ends on).");
    std::uint32_t crc = 0;
    for (int i = 0; i < 4; ++i) crc |= static_cast<std::uint32_t>(bytes[expected - 4 + static_cast<std::size_t>(i)]) << (8 * i);
    if (crc != Crc32(bytes, expected - 4)) return Refused("This replay code is damaged (its check does not match; a character changed?).");
    Replay replay;
    // Stops short of the four CRC bytes, so that AtEnd in ReadRound means the body was used up
    // exactly.
    Reader body(bytes, bodyAt, expected - 4);
    if (!ReadRound(body, replay)) return Refused("This replay code is damaged (it holds a round no game could play).");
    return ReplayDecode{std::move(replay), {}};
}

}  // namespace game
