// A QR code of our own for the transfer code: byte mode, the smallest version that holds the
// text, the mask the penalty rules like best; both front ends draw it from the same grid.
#include "game/util/QrCode.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace game {
namespace {

// Per version (index 0 unused): error correction codewords in each block, and the blocks.
constexpr std::array<int, 41> kEccPerBlockLow = {-1, 7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26,
                                                 30, 22, 24, 28, 30, 28, 28, 28, 28, 30, 30, 26, 28, 30,
                                                 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
constexpr std::array<int, 41> kEccPerBlockMedium = {-1, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22,
                                                    24, 24, 28, 28, 26, 26, 26, 26, 28, 28, 28, 28, 28, 28,
                                                    28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr std::array<int, 41> kBlocksLow = {-1, 1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,
                                            4,  6,  6,  6,  6,  7,  8,  8,  9,  9,  10, 12, 12, 12,
                                            13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25};
constexpr std::array<int, 41> kBlocksMedium = {-1, 1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,
                                               9,  10, 10, 11, 13, 14, 16, 17, 17, 18, 20, 21, 23, 25,
                                               26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49};

// The version must be 1 to 40, because index 0 holds only a placeholder. A level other than Low
// reads the Medium table.
int EccPerBlock(int version, QrCode::Level level) {
    return (level == QrCode::Level::Low ? kEccPerBlockLow : kEccPerBlockMedium)[static_cast<std::size_t>(version)];
}
int Blocks(int version, QrCode::Level level) {
    return (level == QrCode::Level::Low ? kBlocksLow : kBlocksMedium)[static_cast<std::size_t>(version)];
}

// The modules left for codewords once the finders, timing, alignment, format and version
// information have taken theirs (the remainder bits included).
int RawDataModules(int version) {
    // Version 1 gives 144 + 64 = 208 modules, which is 26 codewords.
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int align = version / 7 + 2;
        // Takes 25 modules for each of the align * align - 3 patterns, less the 5 that a pattern
        // on a timing line shares with it. Version 2 has align 2, so 384 - 25 = 359 modules: 44
        // codewords and 7 remainder bits.
        modules -= (25 * align - 10) * align - 55;
        // Two version blocks of 18 modules each.
        if (version >= 7) modules -= 36;
    }
    return modules;
}

// The division drops the remainder bits before the error correction is taken off: version 1 at Low
// has 208 / 8 - 7 * 1 = 19.
int DataCodewords(int version, QrCode::Level level) {
    return RawDataModules(version) / 8 - EccPerBlock(version, level) * Blocks(version, level);
}

// Width of the length field. ByteCapacity and DataCodewordsFor both rely on it, so the size
// promised and the size written agree.
int CountBits(int version) { return version <= 9 ? 8 : 16; }

std::vector<int> AlignmentCentres(int version) {
    if (version == 1) return {};
    const int count = version / 7 + 2;
    // Dividing before doubling keeps the step even, so the centres stay on even coordinates.
    // Version 7 gives 70 / 8 = 8, a step of 16, and the centres 6, 22, 38.
    const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
    std::vector<int> centres(static_cast<std::size_t>(count));
    centres[0] = 6;
    // Filled from the far end back, so an uneven gap falls between the first two centres: version
    // 32 gets 6, 34, 60 and on by 26 up to 138.
    for (int i = count - 1, at = version * 4 + 10; i >= 1; --i, at -= step) centres[static_cast<std::size_t>(i)] = at;
    return centres;
}

std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    // Russian peasant multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x^2 + 1.
    int product = 0;
    for (int bit = 7; bit >= 0; --bit) {
        // The constant includes the x^8 bit, so it cancels the bit the shift pushes out and the
        // product stays below 256: 0x80 times 2 becomes 0x100 ^ 0x11D = 0x1D.
        product = (product << 1) ^ ((product >> 7) * 0x11D);
        product ^= ((b >> bit) & 1) * a;
    }
    return static_cast<std::uint8_t>(product);
}

// Multiplies together (x - 2^i) for i from 0 to degree - 1. Coefficients run from the highest
// power down with the leading 1 left out: degree 2 gives {3, 2} for x^2 + 3x + 2. The degree must
// be at least 1, since back() needs an element.
std::vector<std::uint8_t> Generator(int degree) {
    std::vector<std::uint8_t> poly(static_cast<std::size_t>(degree), 0);
    poly.back() = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        for (std::size_t j = 0; j < poly.size(); ++j) {
            poly[j] = Multiply(poly[j], root);
            // Going upwards, poly[j + 1] still holds its value from before this round, which the
            // product needs.
            if (j + 1 < poly.size()) poly[j] ^= poly[j + 1];
        }
        root = Multiply(root, 0x02);
    }
    return poly;
}

// Holds one bit per byte, each 0 or 1, so lengths in bits are simply bits.size().
class BitWriter {
public:
    // Highest bit first: Put(0x4, 4) appends 0, 1, 0, 0.
    void Put(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) bits.push_back(static_cast<std::uint8_t>((value >> i) & 1));
    }
    std::vector<std::uint8_t> bits;
};

// Mode, count, bytes, terminator and the alternating pad bytes that fill the version.
std::vector<std::uint8_t> DataCodewordsFor(std::string_view bytes, int version, QrCode::Level level) {
    // The bytes must already fit this version. Encode sees to that through ByteCapacity, and
    // nothing below shortens them.
    const std::size_t capacityBits = static_cast<std::size_t>(DataCodewords(version, level)) * 8;
    BitWriter writer;
    writer.Put(0x4, 4);
    writer.Put(static_cast<std::uint32_t>(bytes.size()), CountBits(version));
    for (char c : bytes) writer.Put(static_cast<std::uint8_t>(c), 8);
    std::vector<std::uint8_t>& bits = writer.bits;
    // The header is 12 or 20 bits and the rest whole bytes, so for text that fits, four zeros end
    // exactly on a byte boundary.
    for (int i = 0; i < 4 && bits.size() < capacityBits; ++i) bits.push_back(0);
    while (bits.size() % 8 != 0) bits.push_back(0);
    // The xor switches pad between 0xEC and 0x11. Both sizes are multiples of 8 here, so the last
    // pad byte ends right at the capacity.
    for (std::uint8_t pad = 0xEC; bits.size() < capacityBits; pad ^= 0xEC ^ 0x11) writer.Put(pad, 8);
    std::vector<std::uint8_t> codewords(bits.size() / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i) codewords[i / 8] = static_cast<std::uint8_t>(codewords[i / 8] | (bits[i] << (7 - i % 8)));
    return codewords;
}

// Splits into blocks (the short ones first), adds each block's error correction and takes one
// codeword from each block in turn, as a reader expects them.
std::vector<std::uint8_t> Interleaved(const std::vector<std::uint8_t>& data, int version, QrCode::Level level) {
    const int blocks = Blocks(version, level);
    const int ecc = EccPerBlock(version, level);
    const int raw = RawDataModules(version) / 8;
    // Version 8 at Medium has 242 codewords in 4 blocks: 242 % 4 = 2, so two short blocks of 60
    // and two of 61. With 22 for error correction each, they carry 38, 38, 39 and 39 data
    // codewords.
    const int shortBlocks = blocks - raw % blocks;
    const int shortLength = raw / blocks;
    std::vector<std::vector<std::uint8_t>> split;
    std::size_t at = 0;
    for (int i = 0; i < blocks; ++i) {
        const std::size_t length = static_cast<std::size_t>(shortLength - ecc + (i < shortBlocks ? 0 : 1));
        std::vector<std::uint8_t> block(data.begin() + static_cast<std::ptrdiff_t>(at),
                                        data.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        const std::vector<std::uint8_t> remainder = QrCode::ReedSolomonRemainder(block, ecc);
        // A filler in the short blocks lines up the error correction of all blocks at the same
        // index. It goes in after the remainder is computed, so it does not affect it.
        if (i < shortBlocks) block.push_back(0);
        block.insert(block.end(), remainder.begin(), remainder.end());
        split.push_back(std::move(block));
    }
    std::vector<std::uint8_t> out;
    // Every block now has the length of a long one. The test on i leaves out the filler at index
    // shortLength - ecc, so out ends up with exactly raw codewords.
    for (std::size_t i = 0; i < split[0].size(); ++i)
        for (std::size_t j = 0; j < split.size(); ++j)
            if (i != static_cast<std::size_t>(shortLength - ecc) || static_cast<int>(j) >= shortBlocks) out.push_back(split[j][i]);
    return out;
}

// x is the column and y the row. Any mask outside 0 to 6 falls to the last rule.
bool MaskFlips(int mask, int x, int y) {
    switch (mask) {
        case 0: return (x + y) % 2 == 0;
        case 1: return y % 2 == 0;
        case 2: return x % 3 == 0;
        case 3: return (x + y) % 3 == 0;
        case 4: return (x / 3 + y / 2) % 2 == 0;
        case 5: return x * y % 2 + x * y % 3 == 0;
        case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
        default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

}  // namespace

// Polynomial long division kept as a shift register, highest power first. Empty data gives degree
// zeros.
std::vector<std::uint8_t> QrCode::ReedSolomonRemainder(const std::vector<std::uint8_t>& data, int degree) {
    const std::vector<std::uint8_t> generator = Generator(degree);
    std::vector<std::uint8_t> remainder(generator.size(), 0);
    for (std::uint8_t b : data) {
        // The factor cancels the leading term. As the generator omits its leading 1, that term is
        // simply shifted out below.
        const std::uint8_t factor = static_cast<std::uint8_t>(b ^ remainder[0]);
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (std::size_t i = 0; i < remainder.size(); ++i) remainder[i] ^= Multiply(generator[i], factor);
    }
    return remainder;
}

// Two level bits and three mask bits, followed by a ten-bit remainder. The mask must be 0 to 7, or
// it would run into the level bits. Low with mask 0 has data 8 and remainder 0x3D6, so 0x23D6 ^
// 0x5412 = 0x77C4.
std::uint16_t QrCode::FormatBits(Level level, int mask) {
    const int data = ((level == Level::Low ? 1 : 0) << 3) | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return static_cast<std::uint16_t>(((data << 10) | rem) ^ 0x5412);
}

// The version followed by its twelve-bit remainder, with no final xor: version 7 gives 0x07C94.
std::uint32_t QrCode::VersionBits(int version) {
    std::uint32_t rem = static_cast<std::uint32_t>(version);
    for (int i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    return (static_cast<std::uint32_t>(version) << 12) | rem;
}

int QrCode::ByteCapacity(int version, Level level) {
    // Version 1 at Low: (152 - 4 - 8) / 8 = 17. The four bits rounded away are the room the
    // terminator uses.
    return (DataCodewords(version, level) * 8 - 4 - CountBits(version)) / 8;
}

std::optional<QrCode> QrCode::Encode(std::string_view bytes, Level level) {
    int version = kMinVersion;
    while (version <= kMaxVersion && static_cast<std::size_t>(ByteCapacity(version, level)) < bytes.size()) ++version;
    // Empty input stops at version 1, and 18 bytes at Low need version 2. Low runs out after 2953
    // bytes.
    if (version > kMaxVersion) return std::nullopt;
    QrCode code(version, level);
    // Must come before the codewords and masks, which both go around the modules marked here.
    code.DrawFunctionPatterns();
    code.DrawCodewords(Interleaved(DataCodewordsFor(bytes, version, level), version, level));
    long best = -1;
    for (int mask = 0; mask < 8; ++mask) {
        code.ApplyMask(mask);
        // The format bits count towards the penalty, so they have to match the mask being scored.
        code.DrawFormat(mask);
        const long penalty = code.Penalty();
        // Strictly less, so the lowest mask number wins a tie.
        if (best < 0 || penalty < best) {
            best = penalty;
            code._mask = mask;
        }
        code.ApplyMask(mask);  // a mask undoes itself
    }
    // The loop leaves the data unmasked and the format bits of mask 7 in place, so both are put
    // right for the chosen mask.
    code.ApplyMask(code._mask);
    code.DrawFormat(code._mask);
    return code;
}

QrCode::QrCode(int version, Level level)
    : _version(version),
      _level(level),
      _size(version * 4 + 17),
      _dark(static_cast<std::size_t>(_size * _size), 0),
      _function(static_cast<std::size_t>(_size * _size), 0) {}

// A false function leaves an earlier mark standing; no call clears one.
void QrCode::Set(int x, int y, bool dark, bool function) {
    _dark[Index(x, y)] = dark ? 1 : 0;
    if (function) _function[Index(x, y)] = 1;
}

void QrCode::DrawFunctionPatterns() {
    for (int i = 0; i < _size; ++i) {
        // The timing lines run the full width first, and the finders then overwrite their ends.
        Set(6, i, i % 2 == 0, true);
        Set(i, 6, i % 2 == 0, true);
    }
    DrawFinder(3, 3);
    DrawFinder(_size - 4, 3);
    DrawFinder(3, _size - 4);
    const std::vector<int> centres = AlignmentCentres(_version);
    const std::size_t last = centres.size() ? centres.size() - 1 : 0;
    for (std::size_t i = 0; i < centres.size(); ++i)
        for (std::size_t j = 0; j < centres.size(); ++j) {
            // Three corners of the centre grid lie under finders. The bottom right one does not,
            // so version 2 gets its single pattern at (18, 18).
            const bool underFinder = (i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0);
            if (!underFinder) DrawAlignment(centres[i], centres[j]);
        }
    DrawFormat(0);  // reserves the format modules; the chosen mask's bits replace these
    DrawVersion();
}

void QrCode::DrawFinder(int cx, int cy) {
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx, y = cy + dy;
            // The outermost ring is the light separator, which falls partly outside the grid at
            // each corner.
            if (x < 0 || y < 0 || x >= _size || y >= _size) continue;
            const int ring = std::max(std::abs(dx), std::abs(dy));
            Set(x, y, ring != 2 && ring != 4, true);
        }
}

void QrCode::DrawAlignment(int cx, int cy) {
    // Centres lie between 6 and _size - 7, so two modules either way stay inside the grid.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) Set(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1, true);
}

void QrCode::DrawFormat(int mask) {
    const std::uint16_t bits = FormatBits(_level, mask);
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    // The first copy bends around the top left finder, with bit 0 at the top. It jumps from row 5
    // to row 7, and later from column 7 to column 5, to spare the timing lines.
    for (int i = 0; i <= 5; ++i) Set(8, i, bit(i), true);
    Set(8, 7, bit(6), true);
    Set(8, 8, bit(7), true);
    Set(7, 8, bit(8), true);
    for (int i = 9; i < 15; ++i) Set(14 - i, 8, bit(i), true);
    // The second copy is split: bits 0 to 7 run inwards from the right edge, and bits 8 to 14 run
    // down to the bottom edge.
    for (int i = 0; i < 8; ++i) Set(_size - 1 - i, 8, bit(i), true);
    for (int i = 8; i < 15; ++i) Set(8, _size - 15 + i, bit(i), true);
    Set(8, _size - 8, true, true);  // the one module that is always dark
}

void QrCode::DrawVersion() {
    if (_version < 7) return;
    const std::uint32_t bits = VersionBits(_version);
    for (int i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        // Three modules by six, right beside the separator at _size - 8. The second copy is the
        // same block with x and y swapped.
        const int a = _size - 11 + i % 3, b = i / 3;
        Set(a, b, dark, true);
        Set(b, a, dark, true);
    }
}

// Two columns at a time from the right, up then down, stepping over the vertical timing line.
void QrCode::DrawCodewords(const std::vector<std::uint8_t>& codewords) {
    const std::size_t bits = codewords.size() * 8;
    std::size_t i = 0;
    for (int right = _size - 1; right >= 1; right -= 2) {
        // Column 6 is all timing, so the pairs shift left by one from here on and end with columns
        // 1 and 0.
        if (right == 6) right = 5;
        // _size - 1 is a multiple of 4, so the first pair goes up, and the direction then
        // alternates, also across the skipped column.
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < _size; ++step)
            for (int j = 0; j < 2; ++j) {
                const int x = right - j, y = upward ? _size - 1 - step : step;
                // Remainder modules past the last codeword stay light but unmarked, so the mask
                // still applies to them.
                if (_function[Index(x, y)] || i >= bits) continue;
                Set(x, y, ((codewords[i >> 3] >> (7 - (i & 7))) & 1) != 0, false);
                ++i;
            }
    }
}

void QrCode::ApplyMask(int mask) {
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x)
            if (!_function[Index(x, y)] && MaskFlips(mask, x, y)) _dark[Index(x, y)] ^= 1;
}

// The four penalty rules: long runs, 2x2 blocks, finder look-alikes, and an unbalanced share
// of dark modules.
long QrCode::Penalty() const {
    long penalty = 0;
    // Pass 0 reads along rows, pass 1 down columns.
    for (int pass = 0; pass < 2; ++pass)
        for (int a = 0; a < _size; ++a) {
            int run = 0;
            bool colour = false;
            for (int b = 0; b < _size; ++b) {
                const bool here = pass == 0 ? dark(b, a) : dark(a, b);
                if (b > 0 && here == colour) {
                    ++run;
                } else {
                    // A run of 5 costs 3 and each further module 1 more, so 7 cost 5.
                    if (run >= 5) penalty += 3 + run - 5;
                    colour = here;
                    run = 1;
                }
            }
            // A run that reaches the edge meets no colour change, so it is counted here.
            if (run >= 5) penalty += 3 + run - 5;
        }
    for (int y = 0; y + 1 < _size; ++y)
        for (int x = 0; x + 1 < _size; ++x) {
            // Squares may overlap: a 3x3 area of one colour holds four and costs 12.
            const bool c = dark(x, y);
            if (c == dark(x + 1, y) && c == dark(x, y + 1) && c == dark(x + 1, y + 1)) penalty += 3;
        }
    static constexpr std::array<bool, 11> kLook = {true, false, true, true, true, false, true, false, false, false, false};
    for (int pass = 0; pass < 2; ++pass)
        for (int a = 0; a < _size; ++a)
            for (int b = 0; b + 11 <= _size; ++b) {
                // The pattern begins dark and ends light, so one window can match in only one
                // direction.
                bool forward = true, backward = true;
                for (int k = 0; k < 11; ++k) {
                    const bool here = pass == 0 ? dark(b + k, a) : dark(a, b + k);
                    forward = forward && here == kLook[static_cast<std::size_t>(k)];
                    backward = backward && here == kLook[static_cast<std::size_t>(10 - k)];
                }
                penalty += (forward ? 40 : 0) + (backward ? 40 : 0);
            }
    long darkCount = 0;
    for (std::uint8_t m : _dark) darkCount += m;
    const long total = static_cast<long>(_size) * _size;
    // Counts full steps of 5% away from half, rounded up, less one. With 250 dark of 441, (590 +
    // 440) / 441 - 1 = 1, which costs 10. The total is odd, so an exact half, which would give -1,
    // cannot occur.
    const long k = (std::labs(darkCount * 20 - total * 10) + total - 1) / total - 1;
    penalty += k * 10;
    return penalty;
}

}  // namespace game
