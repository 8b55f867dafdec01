// Glyph baking with stb_truetype's signed-distance rasteriser and a simple shelf packer.
#include "frontends/gl/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace frontends::gl {

namespace {

// The size glyphs are baked at, and the distance range around their edges in atlas pixels.
constexpr float kBakeSize = 56.0f;
constexpr int kPadding = 7;
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasSize = 1024;

// Printable ASCII, the Latin-1 letters and a few marks the UI uses.
std::vector<char32_t> BakedCharacters() {
    std::vector<char32_t> chars;
    for (char32_t c = 32; c < 127; ++c) chars.push_back(c);
    for (char32_t c = 160; c < 256; ++c) chars.push_back(c);
    for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2026', U'\u2605',
                       U'\u2713', U'\u00D7'})
        chars.push_back(c);
    return chars;
}

std::uint64_t PairKey(char32_t a, char32_t b) { return (std::uint64_t(a) << 32) | std::uint64_t(b); }

}  // namespace

std::vector<char32_t> Font::DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(extra) + 1;
    }
    return out;
}

bool Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font " + path;
        return false;
    }
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (file_.empty() || !stbtt_InitFont(&info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
        error = "not a TrueType font: " + path;
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * scale / kBakeSize;
    descent_ = float(descent) * scale / kBakeSize;
    lineGap_ = float(ascent - descent + gap) * scale / kBakeSize;

    atlasWidth_ = atlasHeight_ = kAtlasSize;
    atlas_.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
    int penX = 1, penY = 1, shelf = 0;
    const float distanceScale = float(kOnEdge) / float(kPadding);
    const std::vector<char32_t> chars = BakedCharacters();
    for (char32_t c : chars) {
        int glyphIndex = stbtt_FindGlyphIndex(&info, int(c));
        if (glyphIndex == 0 && c != U' ') continue;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
        Glyph g;
        g.advance = float(advance) * scale / kBakeSize;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // Blank glyphs (spaces) only advance the pen; they need no room in the atlas.
        unsigned char* sdf = stbtt_IsGlyphEmpty(&info, glyphIndex)
                                 ? nullptr
                                 : stbtt_GetGlyphSDF(&info, scale, glyphIndex, kPadding, kOnEdge, distanceScale, &w,
                                                     &h, &xoff, &yoff);
        if (sdf != nullptr) {
            if (penX + w + 1 > kAtlasSize) penX = 1, penY += shelf + 1, shelf = 0;
            if (penY + h + 1 > kAtlasSize) {
                stbtt_FreeSDF(sdf, nullptr);
                break;  // the atlas is full; the remaining characters draw as '?'
            }
            for (int row = 0; row < h; ++row)
                std::copy_n(sdf + row * w, w, atlas_.begin() + std::ptrdiff_t((penY + row) * kAtlasSize + penX));
            stbtt_FreeSDF(sdf, nullptr);
            // stb's bitmap rows run downwards from yoff below the baseline; ours run up.
            g.offset = {float(xoff) / kBakeSize, float(-(yoff + h)) / kBakeSize};
            g.size = {float(w) / kBakeSize, float(h) / kBakeSize};
            g.uvMin = {float(penX) / kAtlasSize, float(penY + h) / kAtlasSize};
            g.uvMax = {float(penX + w) / kAtlasSize, float(penY) / kAtlasSize};
            penX += w + 1;
            shelf = std::max(shelf, h);
        }
        glyphs_.emplace(c, g);
    }
    // Kerning for the pairs of letters and digits, the ones that show.
    for (char32_t a = 32; a < 127; ++a)
        for (char32_t b = 32; b < 127; ++b) {
            int k = stbtt_GetCodepointKernAdvance(&info, int(a), int(b));
            if (k != 0) kerning_.emplace(PairKey(a, b), float(k) * scale / kBakeSize);
        }
    return true;
}

const Font::Glyph* Font::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find(U'?');
    return it != glyphs_.end() ? &it->second : nullptr;
}

float Font::Kerning(char32_t a, char32_t b) const {
    auto it = kerning_.find(PairKey(a, b));
    return it == kerning_.end() ? 0.0f : it->second;
}

std::vector<GlyphQuad> Font::LayoutLine(std::string_view utf8, float pixelSize) const {
    std::vector<GlyphQuad> quads;
    float pen = 0;
    char32_t previous = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        const Glyph* g = Find(c);
        if (g == nullptr) continue;
        if (previous != 0) pen += Kerning(previous, c) * pixelSize;
        if (g->size.x > 0) {
            GlyphQuad q;
            q.min = engine::Vec2(pen, 0.0f) + g->offset * pixelSize;
            q.max = q.min + g->size * pixelSize;
            q.uvMin = g->uvMin;
            q.uvMax = g->uvMax;
            quads.push_back(q);
        }
        pen += g->advance * pixelSize;
        previous = c;
    }
    return quads;
}

float Font::MeasureLine(std::string_view utf8, float pixelSize) const {
    float pen = 0;
    char32_t previous = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        const Glyph* g = Find(c);
        if (g == nullptr) continue;
        if (previous != 0) pen += Kerning(previous, c) * pixelSize;
        pen += g->advance * pixelSize;
        previous = c;
    }
    return pen;
}

}  // namespace frontends::gl
