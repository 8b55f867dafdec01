// A small LZ77 packer for texts the game sends through a person's hands (a transfer code):
// JSON of a record repeats its member names, which this folds into back references. Its
// unpacking checks every length and distance, and stops at a size the caller names, so a
// hostile input can neither read outside what was unpacked nor make it grow without bound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::vector<std::uint8_t> LzPack(std::string_view text);
// None for input that is not a packed text, or that unpacks past maxSize bytes.
std::optional<std::string> LzUnpack(const std::vector<std::uint8_t>& packed, std::size_t maxSize);

}  // namespace game
