// Bytes as text that survives a link, a chat message and a paste: base64url without padding,
// and the CRC-32 that codes carry to tell a damaged one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count);
std::string ToBase64Url(const std::vector<std::uint8_t>& bytes);
// The six bits a character stands for, or -1 for a character no such text has.
int SextetOf(char c);

// What base64url text reads as: its bytes up to the first character no such text has (at
// badAt, npos when there is none), and the bits its last character holds past the last whole
// byte, which a code's own end never sets.
struct Base64UrlRead {
    std::vector<std::uint8_t> bytes;
    std::size_t badAt = std::string_view::npos;
    int spareBits = 0;
    std::uint32_t spare = 0;
};
Base64UrlRead ReadBase64Url(std::string_view text);

}  // namespace game
