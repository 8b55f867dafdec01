// Fitting a text to its box: a long line breaks into lines where the box has the height, at
// spaces or between Japanese letters, and shrinks only where it cannot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/gl/Font.h"
#include "frontends/gl/TextFit.h"

namespace {

using frontends::gl::FitText;
using frontends::gl::Font;
using frontends::gl::UiItem;

// Loads a Latin font with a Japanese fallback, then sends a table of texts and boxes through
// FitText and checks the lines, whether the text kept its full size, and that the result stays
// inside its box. The loader returns void because gtest's ASSERT macros need that; a failure there
// ends the loader, not the test that called it.
void LoadLatinAndJapanese(Font& f) {
    std::string error;
    ASSERT_TRUE(f.Load(std::string(WOBBLY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf", error)) << error;
    ASSERT_TRUE(f.AddFallback("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", error, 0)) << error;
}

UiItem Text(const std::string& text, float width, float height, float size = 50.0f) {
    UiItem item;
    item.kind = UiItem::Kind::Text;
    item.text = text;
    item.rect = {0.0f, 0.0f, width, height};
    item.fontSize = size;
    return item;
}

TEST(TextFit, ALongLineBreaksWhereTheBoxIsTallEnoughAndShrinksWhereNot) {
    struct Case {
        const char* name;
        UiItem item;
        std::vector<std::string> lines;
        bool fullSize;
    };
    const std::string guide = "Tap a block with a same-coloured neighbour";
    // The two guide rows differ only in box height: at 140 the text breaks into two full-size
    // lines, at 60 it stays on one line and shrinks. Rows marked false must shrink.
    const Case cases[] = {
        {"fits as it is", Text("TAP TO START", 900, 140), {"TAP TO START"}, true},
        {"a line for two lines' height", Text(guide, 700, 140), {"Tap a block with a", "same-coloured neighbour"}, true},
        {"a box one line high", Text(guide, 700, 60), {guide}, false},
        {"a number has nowhere to break", Text("1,234,567", 120, 300), {"1,234,567"}, false},
        {"the writer's own lines", Text("NEXT\nLEVEL 12345678", 200, 300), {"NEXT", "LEVEL 12345678"}, false},
        {"Japanese between its letters", Text("\u540C\u3058\u8272\u304C\u3068\u306A\u308A\u306B\u3042\u308B\u3002", 330, 140),
         {"\u540C\u3058\u8272\u304C\u3068\u306A\u308A", "\u306B\u3042\u308B\u3002"}, true},
        // A full stop never begins a line: the letter before it goes down with it.
        {"Japanese full stop", Text("\u3042\u3042\u3042\u3042\u3002", 200, 140),
         {"\u3042\u3042\u3042", "\u3042\u3002"}, true},
    };
    Font font;
    LoadLatinAndJapanese(font);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        font.Prepare(c.item.text);
        const frontends::gl::TextFit fit = FitText(c.item, font);
        EXPECT_EQ(fit.lines, c.lines);
        // Comparing two truth values checks both directions: a row that should keep its size must
        // have a shrink of exactly 1, and the others must not.
        EXPECT_EQ(fit.shrink == 1.0f, c.fullSize) << fit.shrink;
        // The limit is a share of the box width set by kTextRoom; the 0.01 allows for float
        // rounding.
        EXPECT_LE(fit.widest, c.item.rect.width * frontends::gl::kTextRoom + 0.01f);
        // Line height is taken at the fitted size, so two lines in a box 140 high may be at most
        // 70 apart.
        EXPECT_LE(font.lineGap(fit.size) * float(fit.lines.size()), c.item.rect.height + 0.01f);
    }
}

}  // namespace
