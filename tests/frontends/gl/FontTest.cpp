// The shipped font: it loads and measures, and damaged text never breaks the layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/gl/Font.h"

namespace {

using frontends::gl::Font;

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
    std::string error;
    ASSERT_TRUE(font.Load(std::string(WOBBLY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf", error)) << error;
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

}  // namespace
