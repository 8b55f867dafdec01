// The guided round's line broken for the card beside the board: at spaces, never inside a word.
#include <gtest/gtest.h>

#include <string>

#include "game/gui/GuidePanel.h"

namespace {

TEST(GuidePanelWrapTest, BreaksAtSpacesIntoLinesOfTheWidth) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* lines;
    };
    const Case cases[] = {
        {"", 10, ""},
        {"   ", 10, ""},
        {"Tap the block", 13, "Tap the block"},
        {"Tap the block", 12, "Tap the\nblock"},
        // Runs of spaces, tabs and line breaks count as one space, and none lead or trail.
        {"  Tap\t the \n block  ", 20, "Tap the block"},
        // A word longer than the width keeps a line of its own, unbroken.
        {"a neighbourhood b", 5, "a\nneighbourhood\nb"},
        {"one two three four", 7, "one two\nthree\nfour"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::GuidePanel::Wrapped(c.text, c.width), c.lines) << '"' << c.text << "\" at " << c.width;
}

}  // namespace
