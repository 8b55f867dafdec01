// The wrapping of the progress text: standard Base64 (with = padding, one line) around UTF-8 text.
// Both directions answer an empty string for anything they cannot handle, never an exception.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Encryptor {
public:
    // The Base64 text of the bytes of value, which is taken to be UTF-8 already.
    static std::string EncryptBase64(std::string_view value);
    // The text that the Base64 text value encodes; empty when value is empty or not strict
    // Base64. Bytes that are not valid UTF-8 come back as replacement characters (U+FFFD).
    static std::string DecryptBase64(std::string_view value);
};

}  // namespace game
