// The Base64 wrapping of the progress text: the standard vectors, strict rejection of anything
// that is not padded standard Base64, and repair of bytes that are not UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/Encryptor.h"

namespace {

using game::Encryptor;

struct Vector {
    std::string text, base64;
};

TEST(Encryptor, EncodesAndDecodesTheStandardVectors) {
    const Vector vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                              {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {"<<?\?>>", "PDw/Pz4+"},  // the two characters that differ between alphabets
                              {"Jelly \xE2\x82\xAC 10", "SmVsbHkg4oKsIDEw"}};
    for (const Vector& v : vectors) {
        EXPECT_EQ(Encryptor::DecryptBase64(v.base64), v.text) << v.base64;
        EXPECT_EQ(Encryptor::EncryptBase64(v.text), v.base64) << v.text;
    }
}

TEST(Encryptor, AnythingButStrictPaddedBase64DecodesToNothing) {
    const char* invalid[] = {
        "Zm9",        // wrong length
        "Zm9vY",      // wrong length
        "Zm9vYg=",    // padding cut short
        "Zm9v\n",     // line break
        "Zm9v YmFy",  // space
        "Zm-v",       // URL-safe alphabet
        "Zm_v",
        "Zg=a",       // data after padding
        "Z===",       // three pad characters
        "====",
        "=Zg=",
        "Zg==Zg==",   // padding in the middle
        "{\"Level\":0}",
    };
    for (const char* text : invalid) EXPECT_EQ(Encryptor::DecryptBase64(text), "") << text;
}

TEST(Encryptor, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    const Vector cases[] = {
        {"a" + replacement + "b", Encryptor::EncryptBase64("a\xFF" "b")},
        {replacement, Encryptor::EncryptBase64("\xE2\x82")},          // cut-off sequence: one mark
        {replacement + replacement, Encryptor::EncryptBase64("\xC0\xAF")},  // overlong form
        {replacement + replacement + replacement, Encryptor::EncryptBase64("\xED\xA0\x80")},  // surrogate
        {"\xF0\x9F\x8E\xB2", Encryptor::EncryptBase64("\xF0\x9F\x8E\xB2")},  // valid 4-byte kept
    };
    for (const Vector& c : cases) EXPECT_EQ(Encryptor::DecryptBase64(c.base64), c.text) << c.base64;
}

}  // namespace
