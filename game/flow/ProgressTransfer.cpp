// The transfer code's bytes and the strict reading of what they carry.
#include "game/flow/ProgressTransfer.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/io/JsonDepth.h"
#include "game/flow/ProgressJson.h"
#include "game/locale/Localization.h"
#include "game/util/LzPack.h"
#include "game/util/UrlSafeBytes.h"

namespace game {

// Named, not anonymous: the unity build compiles this file with the replay code's.
namespace transfer_bytes {

// Tells a transfer code from a replay code (0xB7) and from any other text at its first byte.
constexpr std::uint8_t kMagic = 0xB8;
enum Flag : std::uint8_t { kPacked = 1 };

void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// Said to the player, in their language.
ProgressTransfer::Decoded Refused(std::string_view why, TextValues values = {}) { return {std::nullopt, Tr(why, values)}; }

ProgressTransfer::Decoded Cut() { return Refused("This transfer code is cut short. Copy all of it and try again."); }
ProgressTransfer::Decoded Damaged() {
    return Refused("This transfer code is damaged (its check does not match: a character changed?). Copy it again from the other device.");
}

// The preferences come from outside: only flat values of the kinds the store keeps.
bool FlatValues(const nlohmann::ordered_json& values) {
    if (!values.is_object()) return false;
    for (const auto& [key, value] : values.items())
        if (key.empty() || !(value.is_number() || value.is_string())) return false;
    return true;
}

ProgressTransfer::Decoded ReadText(const std::string& text) {
    if (engine::TextDepth(text) > engine::kMaxJsonDepth) return Refused("This transfer code holds no progress this game can read.");
    try {
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::string_view(text));
        if (!json.is_object() || !json.contains("record") || !json.contains("preferences"))
            return Refused("This transfer code holds no progress this game can read.");
        TransferredProgress progress;
        from_json(json.at("record"), progress.record);
        if (!FlatValues(json.at("preferences"))) return Refused("This transfer code holds settings this game cannot read.");
        progress.preferences = json.at("preferences");
        return {std::move(progress), {}};
    } catch (const nlohmann::json::exception&) {
    } catch (const ProgressFormatError&) {
    }
    return Refused("This transfer code holds no progress this game can read.");
}

}  // namespace transfer_bytes

std::string ProgressTransfer::Encode(const TransferredProgress& progress) {
    using namespace transfer_bytes;
    nlohmann::ordered_json json;
    json["record"] = progress.record;
    json["preferences"] = progress.preferences;
    const std::string text = json.dump();
    std::vector<std::uint8_t> body = LzPack(text);
    std::uint8_t flags = kPacked;
    if (body.size() >= text.size()) {
        body.assign(text.begin(), text.end());
        flags = 0;
    }
    std::vector<std::uint8_t> all{kMagic, static_cast<std::uint8_t>(kVersion), flags};
    PutVarint(all, static_cast<std::uint32_t>(body.size()));
    all.insert(all.end(), body.begin(), body.end());
    const std::uint32_t crc = Crc32(all, all.size());
    for (int i = 0; i < 4; ++i) all.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return ToBase64Url(all);
}

ProgressTransfer::Decoded ProgressTransfer::Decode(std::string_view code) {
    using namespace transfer_bytes;
    // A code pasted from a message often comes with the blanks and line breaks around it.
    while (!code.empty() && (code.front() == ' ' || code.front() == '\n' || code.front() == '\r' || code.front() == '\t'))
        code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\n' || code.back() == '\r' || code.back() == '\t'))
        code.remove_suffix(1);
    if (code.empty()) return Refused("This transfer code is empty. Paste the code the other device shows.");
    if (code.size() > kMaxCodeLength) return Refused("This transfer code is far too long to be one.");
    const Base64UrlRead read = ReadBase64Url(code);
    if (read.badAt != std::string_view::npos)
        return Refused("This transfer code has a character no code has. Copy it again from the other device.");
    const std::vector<std::uint8_t>& bytes = read.bytes;
    if (bytes.empty() || bytes[0] != kMagic) return Refused("This transfer code is not one of this game's.");
    if (bytes.size() < 3) return Cut();
    // Every version up to this one is read; only a later game's is not.
    if (bytes[1] == 0) return Refused("This transfer code is not one of this game's.");
    if (bytes[1] > kVersion)
        return Refused("This transfer code comes from a later version of the game (format {format}). Update the game and try again.",
                       {{"format", std::to_string(bytes[1])}});
    if ((bytes[2] & ~kPacked) != 0) return Damaged();
    std::size_t at = 3;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (at >= bytes.size()) return Cut();
        if (shift > 28) return Damaged();
        const std::uint8_t b = bytes[at++];
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    const std::size_t end = at + std::size_t{length};
    if (bytes.size() < end + 4) return Cut();
    // A character past the end, or stray bits in the last one, would otherwise pass unseen.
    if (bytes.size() > end + 4 || read.spareBits >= 6 || read.spare != 0) return Damaged();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < 4; ++i) crc |= static_cast<std::uint32_t>(bytes[end + i]) << (8 * i);
    if (crc != Crc32(bytes, end)) return Damaged();
    const std::vector<std::uint8_t> body(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(end));
    if (!(bytes[2] & kPacked)) return ReadText(std::string(body.begin(), body.end()));
    const std::optional<std::string> text = LzUnpack(body, kMaxTextSize);
    if (!text) return Refused("This transfer code holds no progress this game can read.");
    return ReadText(*text);
}

}  // namespace game
