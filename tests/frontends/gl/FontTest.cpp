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

// Japanese and Chinese come from a second face over the Latin one, as the game draws them.
class FontWithScriptFace : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.Load(std::string(WOBBLY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf", error)) << error;
    }
    bool AddCjk(int index, std::string& error) { return font.AddFallback(kCjk, index, error); }

    static constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    Font font;
};

TEST_F(FontWithScriptFace, CharactersShownAsQuestionMarksDrawAsThemselvesOnceTheFaceArrives) {
    const std::string japanese = "\u65E5\u672C\u8A9E";  // the language's own name
    font.Prepare(japanese);
    const float before = font.MeasureLine(japanese, 40.0f);
    EXPECT_NEAR(before, 3.0f * font.MeasureLine("?", 40.0f), 0.01f) << "three stand-ins";
    EXPECT_FALSE(font.Has(U'\u65E5'));

    std::string error;
    ASSERT_TRUE(AddCjk(0, error)) << error << " (scripts/install-deps installs fonts-noto-cjk)";
    EXPECT_TRUE(font.Has(U'\u65E5'));
    const auto version = font.atlasVersion();
    font.Prepare(japanese);
    EXPECT_GT(font.atlasVersion(), version) << "the stand-ins are baked again from the new face";
    // An ideograph is about one em wide, set to the Latin face's em: wider than a capital.
    const float ideograph = font.MeasureLine("\u65E5", 40.0f);
    EXPECT_GT(ideograph, font.MeasureLine("H", 40.0f));
    EXPECT_LT(ideograph, 1.2f * 40.0f);
    // The Latin face still draws what it has, digits included, so numbers look alike.
    font.Prepare("2,845");
    EXPECT_FLOAT_EQ(font.MeasureLine("2,845", 40.0f), [] {
        Font latin;
        std::string e;
        latin.Load(std::string(WOBBLY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf", e);
        latin.Prepare("2,845");
        return latin.MeasureLine("2,845", 40.0f);
    }());
}

TEST_F(FontWithScriptFace, AFaceThatCannotBeReadLeavesTheFontAsItWas) {
    struct Case {
        std::string path;
        int index;
        std::string named;
    };
    const Case cases[] = {
        {"/nonexistent/cjk.ttc", 0, "/nonexistent/cjk.ttc"},
        {kCjk, 10, "face 10"},  // the collection holds ten faces, 0 to 9
        {kCjk, -1, "face -1"},
        {std::string(WOBBLY_ASSETS_DIR) + "/fonts/LICENSE-DejaVu.txt", 0, "LICENSE-DejaVu.txt"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(font.AddFallback(c.path, c.index, error)) << c.path;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_FALSE(font.Has(U'\u4E2D')) << c.path;
        EXPECT_TRUE(font.Has(U'A'));
    }
}

TEST_F(FontWithScriptFace, LoadingAgainForgetsTheScriptFace) {
    std::string error;
    ASSERT_TRUE(AddCjk(2, error)) << error;
    EXPECT_TRUE(font.Has(U'\u4E2D'));
    ASSERT_TRUE(font.Load(std::string(WOBBLY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf", error)) << error;
    EXPECT_FALSE(font.Has(U'\u4E2D'));
}

}  // namespace
