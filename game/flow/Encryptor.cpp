// Base64 of RFC 4648 (standard alphabet, padded), decoded strictly, and UTF-8 repair of the result.
#include "game/flow/Encryptor.h"

#include <array>
#include <cstdint>
#include <new>
#include <optional>

namespace game {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = kNotInAlphabet;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

// A wrong length, a character outside the alphabet or padding anywhere but at the very end
// makes the whole text invalid: a damaged file must not decode to something half right.
std::optional<std::string> DecodeStrict(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padding;

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bufferedBits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const std::int8_t sextet = kDecode[static_cast<unsigned char>(text[i])];
        if (sextet == kNotInAlphabet) return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(sextet);
        bufferedBits += 6;
        if (bufferedBits >= 8) {
            bufferedBits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bufferedBits) & 0xFF));
        }
    }
    return bytes;
}

// Appends U+FFFD for one maximal ill-formed subsequence, as UTF-8 decoders commonly do.
void AppendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

// The length of the well-formed UTF-8 sequence at bytes[i], or of its longest ill-formed
// prefix (at least 1) with valid = false.
std::size_t ScanSequence(std::string_view bytes, std::size_t i, bool& valid) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    valid = true;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        valid = false;
        return 1;
    }
    std::size_t k = 1;
    for (; k < length; ++k) {
        if (i + k >= bytes.size()) break;
        const unsigned char c = byte(i + k);
        const bool inRange = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!inRange) break;
    }
    valid = k == length;
    return k;
}

std::string RepairUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        bool valid = false;
        const std::size_t length = ScanSequence(bytes, i, valid);
        if (valid)
            text.append(bytes.substr(i, length));
        else
            AppendReplacement(text);
        i += length;
    }
    return text;
}

}  // namespace

std::string Encryptor::EncryptBase64(std::string_view value) {
    std::string text;
    try {
        text.reserve((value.size() + 2) / 3 * 4);
        std::size_t i = 0;
        for (; i + 3 <= value.size(); i += 3) {
            const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(value[i])) << 16 |
                                        static_cast<std::uint32_t>(static_cast<unsigned char>(value[i + 1])) << 8 |
                                        static_cast<std::uint32_t>(static_cast<unsigned char>(value[i + 2]));
            text += kAlphabet[(group >> 18) & 63];
            text += kAlphabet[(group >> 12) & 63];
            text += kAlphabet[(group >> 6) & 63];
            text += kAlphabet[group & 63];
        }
        const std::size_t rest = value.size() - i;
        if (rest > 0) {
            std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(value[i])) << 16;
            if (rest == 2) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(value[i + 1])) << 8;
            text += kAlphabet[(group >> 18) & 63];
            text += kAlphabet[(group >> 12) & 63];
            text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
            text += '=';
        }
    } catch (const std::bad_alloc&) {
        return {};
    }
    return text;
}

std::string Encryptor::DecryptBase64(std::string_view value) {
    try {
        std::optional<std::string> bytes = DecodeStrict(value);
        if (!bytes) return {};
        return RepairUtf8(*bytes);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace game
