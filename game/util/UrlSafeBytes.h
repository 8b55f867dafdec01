// Bytes as text that survives a link, a chat message and a paste: base64url without padding,
// and the CRC-32 that codes carry to tell a damaged one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count);
std::string ToBase64Url(const std::vector<std::uint8_t>& bytes);
// The six bits a character stands for, or -1 for a character no such text has.
int SextetOf(char c);

}  // namespace game
