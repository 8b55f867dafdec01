// The shipped fonts: they load and measure, draw every character the game and its languages
// need, a fallback fills what the first font lacks, and damaged text never breaks the layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/gl/Font.h"
#include "frontends/gl/FontFiles.h"

namespace {

using frontends::gl::Font;
using frontends::gl::GlyphQuad;

std::string Shipped(std::size_t i) { return std::string(WOBBLY_ASSETS_DIR) + "/" + frontends::gl::kFontFiles.at(i); }

// The shipped fonts loaded as the renderer loads them.
void LoadShipped(Font& font) {
    std::string error;
    EXPECT_TRUE(font.Load(Shipped(0), error)) << error;
    for (std::size_t i = 1; i < frontends::gl::kFontFiles.size(); ++i) EXPECT_TRUE(font.AddFallback(Shipped(i), error)) << error;
}

std::string Utf8(char32_t c) {
    if (c < 0x80) return std::string(1, char(c));
    if (c < 0x800) return {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    if (c < 0x10000) return {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    return {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
}

// Whether one character draws as the '?' stand-in (the same place in the atlas).
bool DrawsAsStandIn(const Font& font, const std::string& character) {
    const std::vector<GlyphQuad> quads = font.LayoutLine(character, 30.0f);
    const std::vector<GlyphQuad> standIn = font.LayoutLine("?", 30.0f);
    return quads.size() == 1 && standIn.size() == 1 && quads[0].uvMin == standIn[0].uvMin;
}

TEST(Font, DecodesUtf8AndTurnsDamagedSequencesIntoQuestionMarks) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"Lv 7", {U'L', U'v', U' ', U'7'}},
        {"\xC3\xA9\xE2\x80\xA6", {U'\u00E9', U'\u2026'}},
        {"\xF0\x9F\x99\x82", {U'\U0001F642'}},
        {"a\xC3", {U'a', U'?'}},              // cut short at the end
        {"\xE2\x28\xA1", {U'?', U'(', U'?'}},  // a bad continuation byte
        {"\xFF" "b", {U'?', U'b'}},             // not a lead byte
    };
    for (const Case& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.text), c.expected) << c.text;
}

TEST(Font, MissingFileFailsWithItsName) {
    Font font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(Font, ShippedFontMeasuresLinesInProportionToTheirSize) {
    Font font;
    LoadShipped(font);
    font.Prepare("Level 12 WWii a b");
    const float small = font.MeasureLine("Level 12", 20.0f);
    EXPECT_GT(small, 40.0f);
    EXPECT_NEAR(font.MeasureLine("Level 12", 40.0f), 2.0f * small, 0.01f * small);
    EXPECT_GT(font.MeasureLine("WW", 30.0f), font.MeasureLine("ii", 30.0f));
    EXPECT_EQ(font.LayoutLine("a b", 30.0f).size(), 2u) << "a space advances but draws nothing";
    // Characters the font lacks, or not prepared yet, still take room, drawn as a question mark.
    font.Prepare("\xE4\xB8\xAD");
    EXPECT_EQ(font.LayoutLine("\xE4\xB8\xAD", 30.0f).size(), 1u);
    EXPECT_EQ(font.LayoutLine("Z", 30.0f).size(), 1u);
    // Baking a text grows the atlas only when it brings new glyphs.
    const auto version = font.atlasVersion();
    font.Prepare("Level");
    EXPECT_EQ(font.atlasVersion(), version);
    font.Prepare("Zebra");
    EXPECT_GT(font.atlasVersion(), version);
    EXPECT_GT(font.ascent(30.0f), 0.0f);
    EXPECT_LT(font.descent(30.0f), 0.0f);
}

// What the screens write, and what the languages the game is to speak need: none of it may
// fall to the stand-in, whichever shipped font draws it.
TEST(Font, ShippedFontsDrawEveryCharacterTheScreensAndTheLatinLanguagesNeed) {
    Font font;
    LoadShipped(font);
    const char* const groups[] = {
        "0123456789+,.:/-%", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "!'()",
        "\u2699",  // the settings' gear
        "\u2013\u2026",  // a dash and an ellipsis
        "\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00DF",  // German
        "\u00E9\u00E8\u00EA\u00EB\u00E0\u00E2\u00EE\u00EF\u00F4\u00FB\u00F9\u00E7\u0153\u00C9\u00C7\u00AB\u00BB",  // French
        "\u00F1\u00D1\u00E1\u00ED\u00F3\u00FA\u00BF\u00A1",  // Spanish
        "\u00E3\u00F5\u00C3\u00D5\u00E2\u00EA\u00F4",  // Portuguese
    };
    for (const char* group : groups) {
        font.Prepare(group);
        for (char32_t c : Font::DecodeUtf8(group))
            EXPECT_FALSE(DrawsAsStandIn(font, Utf8(c))) << "U+" << std::hex << std::uint32_t(c) << " of " << group;
    }
}

// A size means the same whatever the face: a rounded face with small capitals for its line
// height must not read a size smaller than the face the screens were laid out with.
TEST(Font, CapitalsStandEquallyTallInEveryShippedFace) {
    std::vector<float> heights;
    for (std::size_t i = 0; i < frontends::gl::kFontFiles.size(); ++i) {
        Font font;
        std::string error;
        ASSERT_TRUE(font.Load(Shipped(i), error)) << error;
        font.Prepare("H");
        const std::vector<GlyphQuad> quads = font.LayoutLine("H", 100.0f);
        ASSERT_EQ(quads.size(), 1u);
        heights.push_back(quads[0].max.y - quads[0].min.y);
    }
    for (float h : heights) EXPECT_NEAR(h, heights[0], 0.02f * heights[0]) << "capitals of one size stand alike";
}

TEST(Font, AFallbackDrawsWhatTheFirstFontLacksAndFailsWithoutHarm) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.Load(Shipped(0), error)) << error;
    const std::string gear = "\u2699";
    font.Prepare(gear + "A");
    ASSERT_TRUE(DrawsAsStandIn(font, gear)) << "the rounded face has no gear; this test needs a character it lacks";
    const std::vector<GlyphQuad> before = font.LayoutLine("A", 30.0f);

    EXPECT_FALSE(font.AddFallback("/nonexistent/fallback.ttf", error));
    EXPECT_NE(error.find("/nonexistent/fallback.ttf"), std::string::npos);
    EXPECT_TRUE(DrawsAsStandIn(font, gear));

    // A character baked as the stand-in before the fallback came is drawn from it afterwards,
    // and what the first font drew stays where it was.
    ASSERT_TRUE(font.AddFallback(Shipped(frontends::gl::kFontFiles.size() - 1), error)) << error;
    font.Prepare(gear);
    EXPECT_FALSE(DrawsAsStandIn(font, gear));
    const std::vector<GlyphQuad> after = font.LayoutLine("A", 30.0f);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].uvMin, before[0].uvMin);
    EXPECT_GT(font.MeasureLine(gear, 30.0f), 10.0f);

    Font empty;
    EXPECT_FALSE(empty.AddFallback(Shipped(0), error)) << "a fallback needs a first font";
}

}  // namespace
