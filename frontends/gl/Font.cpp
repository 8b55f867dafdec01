// Glyph baking with stb_truetype's signed-distance rasteriser and a simple shelf packer.
#include "frontends/gl/Font.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/io/AtomicFile.h"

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

}  // namespace

struct Font::Face {
    stbtt_fontinfo info;
    float scale = 1.0f;
};

Font::Font() = default;
Font::~Font() = default;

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
    std::optional<std::string> content;
    try {
        content = engine::AtomicFile::ReadIfExists(path);
    } catch (const std::exception& e) {
        error = "cannot read font " + path + " (" + e.what() + ")";
        return false;
    }
    if (!content) {
        error = "cannot open font " + path;
        return false;
    }
    file_.assign(content->begin(), content->end());
    auto face = std::make_unique<Face>();
    const int offset = file_.empty() ? -1 : stbtt_GetFontOffsetForIndex(file_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, file_.data(), offset)) {
        error = "not a TrueType font: " + path;
        return false;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * face->scale / kBakeSize;
    descent_ = float(descent) * face->scale / kBakeSize;
    lineGap_ = float(ascent - descent + gap) * face->scale / kBakeSize;
    face_ = std::move(face);

    atlasWidth_ = atlasHeight_ = kAtlasSize;
    atlas_.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
    glyphs_.clear();
    penX_ = penY_ = 1;
    shelf_ = 0;
    atlasFull_ = false;
    // The stand-in for every missing character comes first, while there is room for it.
    Bake(U'?');
    Bake(U' ');
    return true;
}

void Font::Prepare(std::string_view utf8) {
    if (!face_) return;
    for (char32_t c : DecodeUtf8(utf8))
        if (glyphs_.find(c) == glyphs_.end()) Bake(c);
}

void Font::Bake(char32_t c) {
    const stbtt_fontinfo& info = face_->info;
    const float scale = face_->scale;
    const int glyphIndex = stbtt_FindGlyphIndex(&info, int(c));
    if ((glyphIndex == 0 && c != U'?') || atlasFull_) {
        // Not in the font, or no room left: it shows as the stand-in from now on.
        auto standIn = glyphs_.find(U'?');
        if (standIn != glyphs_.end()) glyphs_.emplace(c, standIn->second);
        return;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
    Glyph g;
    g.advance = float(advance) * scale / kBakeSize;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const float distanceScale = float(kOnEdge) / float(kPadding);
    // Blank glyphs (spaces) only advance the pen; they need no room in the atlas.
    unsigned char* sdf =
        stbtt_IsGlyphEmpty(&info, glyphIndex)
            ? nullptr
            : stbtt_GetGlyphSDF(&info, scale, glyphIndex, kPadding, kOnEdge, distanceScale, &w, &h, &xoff, &yoff);
    if (sdf != nullptr) {
        if (penX_ + w + 1 > kAtlasSize) penX_ = 1, penY_ += shelf_ + 1, shelf_ = 0;
        if (penY_ + h + 1 > kAtlasSize) {
            stbtt_FreeSDF(sdf, nullptr);
            atlasFull_ = true;
            Bake(c);
            return;
        }
        for (int row = 0; row < h; ++row)
            std::copy_n(sdf + row * w, w, atlas_.begin() + std::ptrdiff_t((penY_ + row) * kAtlasSize + penX_));
        stbtt_FreeSDF(sdf, nullptr);
        // stb's bitmap rows run downwards from yoff below the baseline; ours run up.
        g.offset = {float(xoff) / kBakeSize, float(-(yoff + h)) / kBakeSize};
        g.size = {float(w) / kBakeSize, float(h) / kBakeSize};
        g.uvMin = {float(penX_) / kAtlasSize, float(penY_ + h) / kAtlasSize};
        g.uvMax = {float(penX_ + w) / kAtlasSize, float(penY_) / kAtlasSize};
        penX_ += w + 1;
        shelf_ = std::max(shelf_, h);
        ++atlasVersion_;
    }
    glyphs_.emplace(c, g);
}

const Font::Glyph* Font::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find(U'?');
    return it != glyphs_.end() ? &it->second : nullptr;
}

float Font::Kerning(char32_t a, char32_t b) const {
    if (!face_) return 0.0f;
    return float(stbtt_GetCodepointKernAdvance(&face_->info, int(a), int(b))) * face_->scale / kBakeSize;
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
