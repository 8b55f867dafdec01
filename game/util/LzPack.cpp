// Greedy matching over a hash of four-byte prefixes; lengths and distances as varints.
#include "game/util/LzPack.h"

#include <array>

namespace game {

// Named, not anonymous: the unity build compiles this file with others that have varints.
namespace lz_pack {

// Turns a text into a byte stream and back. The stream alternates a literal run (its count, then
// the bytes) with a back reference (length less kMinMatch, then distance less one) and ends on a
// literal run, which may be empty. Packer and unpacker share the varint helpers and the match
// limits, so changing kMinMatch makes codes packed earlier unpack wrongly.
constexpr std::size_t kMinMatch = 4;
constexpr std::size_t kMaxMatch = 1 << 16;
constexpr std::size_t kHashBits = 12;

// Seven bits at a time, lowest first, the top bit set while more follow: 300 becomes 0xAC 0x02.
void PutVarint(std::vector<std::uint8_t>& out, std::size_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

bool GetVarint(const std::vector<std::uint8_t>& in, std::size_t& at, std::size_t& v) {
    v = 0;
    // Five bytes at most, so endless continuation bytes end in failure.
    for (int shift = 0; shift < 32; shift += 7) {
        if (at >= in.size()) return false;
        const std::uint8_t b = in[at++];
        v |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

std::size_t HashAt(std::string_view text, std::size_t at) {
    std::uint32_t v = 0;
    // Reads four bytes from at, which the caller must have checked; unsigned char stops bytes from
    // 0x80 up from sign-extending over the others.
    for (std::size_t k = 0; k < kMinMatch; ++k) v = (v << 8) | static_cast<unsigned char>(text[at + k]);
    return (v * 2654435761u) >> (32 - kHashBits);
}

}  // namespace lz_pack

std::vector<std::uint8_t> LzPack(std::string_view text) {
    using namespace lz_pack;
    std::vector<std::uint8_t> out;
    std::array<std::size_t, std::size_t{1} << kHashBits> last{};
    last.fill(SIZE_MAX);
    std::size_t literalsFrom = 0;
    std::size_t at = 0;
    while (at + kMinMatch <= text.size()) {
        const std::size_t hash = HashAt(text, at);
        const std::size_t candidate = last[hash];
        last[hash] = at;
        std::size_t length = 0;
        // Comparing from the first byte makes a hash collision harmless. The match may run past
        // at: "aaaaaaaa" becomes one literal and a match of 7 at distance 1.
        if (candidate != SIZE_MAX)
            while (at + length < text.size() && length < kMaxMatch && text[candidate + length] == text[at + length]) ++length;
        if (length < kMinMatch) {
            ++at;
            continue;
        }
        PutVarint(out, at - literalsFrom);
        out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(literalsFrom), text.begin() + static_cast<std::ptrdiff_t>(at));
        PutVarint(out, length - kMinMatch);
        PutVarint(out, at - candidate - 1);
        // Positions inside the match are indexed too, so later text can refer to them; at itself
        // was entered above.
        for (std::size_t k = 1; k < length && at + k + kMinMatch <= text.size(); ++k) last[HashAt(text, at + k)] = at + k;
        at += length;
        literalsFrom = at;
    }
    PutVarint(out, text.size() - literalsFrom);
    out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(literalsFrom), text.end());
    return out;
}

std::optional<std::string> LzUnpack(const std::vector<std::uint8_t>& packed, std::size_t maxSize) {
    using namespace lz_pack;
    std::string out;
    std::size_t at = 0;
    for (;;) {
        std::size_t literals = 0;
        if (!GetVarint(packed, at, literals) || literals > packed.size() - at || out.size() + literals > maxSize)
            return std::nullopt;
        out.append(packed.begin() + static_cast<std::ptrdiff_t>(at), packed.begin() + static_cast<std::ptrdiff_t>(at + literals));
        at += literals;
        // The end is accepted only after a literal run, hence the packer's last run even when it
        // is empty.
        if (at == packed.size()) return out;
        std::size_t length = 0;
        std::size_t distance = 0;
        if (!GetVarint(packed, at, length) || !GetVarint(packed, at, distance)) return std::nullopt;
        length += kMinMatch;
        // distance is still one short here: 0 means the last byte written, and out.size() would
        // already lie before the start.
        if (distance >= out.size() || length > kMaxMatch || out.size() + length > maxSize) return std::nullopt;
        const std::size_t from = out.size() - distance - 1;
        // Byte by byte: a match may overlap the bytes it makes.
        for (std::size_t k = 0; k < length; ++k) out += out[from + k];
    }
}

}  // namespace game
