// How large a text is set in its rectangle: the size it asks for, or smaller where its lines
// would spill over the rectangle's sides or its height.
#pragma once

#include <string>
#include <vector>

#include "frontends/gl/Font.h"
#include "frontends/gl/RenderFrame.h"

namespace frontends::gl {

// The share of a rectangle's width a line may take: the rest keeps it off a button's rim.
constexpr float kTextRoom = 0.92f;

// Split as getline would, without pulling the stream library into the web page: a last
// newline ends its line rather than starting an empty one.
std::vector<std::string> TextLines(const std::string& text);

struct TextFit {
    std::vector<std::string> lines;
    float size = 0.0f;    // the pixel size the lines are set at
    float shrink = 1.0f;  // size over the size asked for
    float widest = 0.0f;  // the longest line's width at that size
};

// The font must have prepared the text's glyphs, or the measure is of stand-ins.
TextFit FitText(const UiItem& item, const Font& font);

}  // namespace frontends::gl
