// Text fitting is kept apart from drawing so that a layout can be checked without GL. A line
// that would have to shrink much is broken into lines where the box has the height for them:
// at spaces, and between the letters of scripts that write no spaces (Japanese, Chinese).
#include "frontends/gl/TextFit.h"

#include <algorithm>
#include <string_view>

namespace frontends::gl {

namespace {

// Wrapping must win this much size over one shrunk line, or the line stays whole.
constexpr float kWrapGain = 1.15f;
constexpr int kMostLines = 4;

bool WritesWithoutSpaces(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that may not begin a line (they close what came before) or end one.
bool ClosesBefore(char32_t c) {
    return std::u32string_view(U"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF09\u300D\u300F\u30FC\uFF1A\uFF1B\u30FB!?,.:;)%").find(c) !=
           std::u32string_view::npos;
}
bool OpensAfter(char32_t c) { return std::u32string_view(U"\uFF08\u300C\u300E(").find(c) != std::u32string_view::npos; }

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// The pieces a line may be broken between; a piece after a space rejoins its line with one.
struct Piece {
    std::string text;
    bool afterSpace = false;
};

std::vector<Piece> Pieces(const std::string& line) {
    std::vector<Piece> pieces;
    bool space = false, breakable = false;
    char32_t previous = 0;
    for (char32_t c : Font::DecodeUtf8(line)) {
        if (c == U' ') {
            space = !pieces.empty();
            breakable = true;
            previous = c;
            continue;
        }
        const bool between = WritesWithoutSpaces(c) || WritesWithoutSpaces(previous);
        if (pieces.empty() || ((breakable || between) && !ClosesBefore(c) && !OpensAfter(previous))) {
            pieces.push_back({"", space});
        }
        pieces.back().text += Utf8(c);
        space = breakable = false;
        previous = c;
    }
    return pieces;
}

std::vector<std::string> Wrap(const std::vector<Piece>& pieces, const Font& font, float size, float limit) {
    std::vector<std::string> lines;
    for (const Piece& piece : pieces) {
        if (!lines.empty()) {
            std::string joined = lines.back() + (piece.afterSpace ? " " : "") + piece.text;
            if (font.MeasureLine(joined, size) <= limit) {
                lines.back() = std::move(joined);
                continue;
            }
        }
        lines.push_back(piece.text);
    }
    return lines;
}

float Widest(const std::vector<std::string>& lines, const Font& font, float size) {
    float widest = 0.0f;
    for (const std::string& line : lines) widest = std::max(widest, font.MeasureLine(line, size));
    return widest;
}

// The share of its size the lines can keep in the box.
float Shrink(const std::vector<std::string>& lines, float widest, const UiItem& item, const Font& font) {
    const float room = item.rect.width * kTextRoom;
    float shrink = widest > room && widest > 0.0f ? room / widest : 1.0f;
    const float tall = font.lineGap(item.fontSize) * float(lines.size());
    if (tall * shrink > item.rect.height && tall > 0.0f) shrink = item.rect.height / tall;
    return shrink;
}

}  // namespace

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TextFit FitText(const UiItem& item, const Font& font) {
    TextFit fit;
    fit.lines = TextLines(item.text);
    if (fit.lines.empty()) return fit;
    float widest = Widest(fit.lines, font, item.fontSize);
    fit.shrink = Shrink(fit.lines, widest, item, font);
    // Lines the text was written with are kept as they are.
    if (fit.shrink < 1.0f && fit.lines.size() == 1) {
        const std::vector<Piece> pieces = Pieces(fit.lines.front());
        const float room = item.rect.width * kTextRoom;
        float best = fit.shrink * kWrapGain;
        for (float target = 1.0f; target > 0.45f && pieces.size() > 1; target -= 0.05f) {
            std::vector<std::string> lines = Wrap(pieces, font, item.fontSize, room / target);
            if (lines.size() < 2 || lines.size() > std::size_t(kMostLines)) continue;
            const float wide = Widest(lines, font, item.fontSize);
            const float shrink = Shrink(lines, wide, item, font);
            if (shrink > best) {
                best = shrink;
                fit.lines = std::move(lines);
                fit.shrink = shrink;
                widest = wide;
            }
        }
    }
    fit.size = item.fontSize * fit.shrink;
    fit.widest = widest * fit.shrink;
    return fit;
}

}  // namespace frontends::gl
