// Base64url and CRC-32, written out so every platform makes the same code.
#include "game/util/UrlSafeBytes.h"

namespace game {

namespace {
// The order must agree with SextetOf, which reads these characters back.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

// Covers the first count bytes, so count must not exceed bytes.size(). A count of 0 gives 0.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // The subtraction gives all ones when the low bit is set, else zero, which applies the
        // polynomial without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string ToBase64Url(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size() * 4 / 3 + 1);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += kAlphabet[(buffer >> bits) & 63u];
        }
    }
    // Left-over bits are padded with zeros on the right: the single byte 0xFF becomes "_w".
    if (bits > 0) text += kAlphabet[(buffer << (6 - bits)) & 63u];
    return text;
}

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

Base64UrlRead ReadBase64Url(std::string_view text) {
    Base64UrlRead read;
    read.bytes.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int sextet = SextetOf(text[i]);
        if (sextet < 0) {
            // Bytes decoded before this point are kept.
            read.badAt = i;
            break;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(sextet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            read.bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    // Leaves 0, 2, 4 or 6 bits. "_w" reads as 0xFF with four spare bits of 0, while "_x" gives the
    // same byte with spare 1.
    read.spareBits = bits;
    read.spare = buffer & ((1u << bits) - 1u);
    return read;
}

}  // namespace game
