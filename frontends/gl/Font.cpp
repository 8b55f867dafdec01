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
// How tall a capital stands in a text of size 1, whatever the face: the screens were laid out
// with DejaVu Sans, whose capitals stand this tall, and a face with smaller capitals for its
// line height (Quicksand's) would otherwise read a size smaller on a phone than they meant.
constexpr float kCapHeight = 0.63f;

}  // namespace

struct Font::Face {
    // stb reads the outlines straight from these bytes, so they live as long as the face.
    std::vector<unsigned char> file;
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

std::unique_ptr<Font::Face> Font::ReadFace(const std::string& path, std::string& error) {
    std::optional<std::string> content;
    try {
        content = engine::AtomicFile::ReadIfExists(path);
    } catch (const std::exception& e) {
        error = "cannot read font " + path + " (" + e.what() + ")";
        return nullptr;
    }
    if (!content) {
        error = "cannot open font " + path;
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->file.assign(content->begin(), content->end());
    const int offset = face->file.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->file.data(), offset)) {
        error = "not a TrueType font: " + path;
        return nullptr;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (stbtt_GetCodepointBox(&face->info, 'H', &x0, &y0, &x1, &y1) && y1 > 0)
        face->scale *= kCapHeight * kBakeSize / (float(y1) * face->scale);
    return face;
}

bool Font::Load(const std::string& path, std::string& error) {
    std::unique_ptr<Face> face = ReadFace(path, error);
    if (!face) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * face->scale / kBakeSize;
    descent_ = float(descent) * face->scale / kBakeSize;
    lineGap_ = float(ascent - descent + gap) * face->scale / kBakeSize;
    faces_.clear();
    faces_.push_back(std::move(face));

    atlasWidth_ = atlasHeight_ = kAtlasSize;
    atlas_.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
    glyphs_.clear();
    penX_ = penY_ = 1;
    shelf_ = 0;
    atlasFull_ = false;
    ++atlasVersion_;
    // The stand-in for every missing character comes first, while there is room for it.
    Bake(U'?');
    Bake(U' ');
    return true;
}

bool Font::AddFallback(const std::string& path, std::string& error) {
    if (faces_.empty()) {
        error = "no font loaded before the fallback " + path;
        return false;
    }
    std::unique_ptr<Face> face = ReadFace(path, error);
    if (!face) return false;
    faces_.push_back(std::move(face));
    // A character baked as the stand-in before this face came may now have a glyph of its own.
    for (auto it = glyphs_.begin(); it != glyphs_.end();) it = it->second.standIn ? glyphs_.erase(it) : std::next(it);
    return true;
}

void Font::Prepare(std::string_view utf8) {
    if (faces_.empty()) return;
    for (char32_t c : DecodeUtf8(utf8))
        if (glyphs_.find(c) == glyphs_.end()) Bake(c);
}

void Font::Bake(char32_t c) {
    std::size_t which = 0;
    int glyphIndex = 0;
    for (; which < faces_.size(); ++which)
        if ((glyphIndex = stbtt_FindGlyphIndex(&faces_[which]->info, int(c))) != 0) break;
    if (glyphIndex == 0 && c == U'?') which = 0;  // even a font without one draws its own box
    if ((glyphIndex == 0 && c != U'?') || atlasFull_) {
        // Not in any font, or no room left: it shows as the stand-in from now on.
        auto standIn = glyphs_.find(U'?');
        if (standIn != glyphs_.end()) {
            Glyph copy = standIn->second;
            copy.standIn = true;
            glyphs_.emplace(c, copy);
        }
        return;
    }
    const stbtt_fontinfo& info = faces_[which]->info;
    const float scale = faces_[which]->scale;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
    Glyph g;
    g.face = which;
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

float Font::Kerning(char32_t a, const Glyph& ga, char32_t b, const Glyph& gb) const {
    if (ga.face != gb.face || ga.standIn || gb.standIn) return 0.0f;
    const Face& face = *faces_[ga.face];
    return float(stbtt_GetCodepointKernAdvance(&face.info, int(a), int(b))) * face.scale / kBakeSize;
}

std::vector<GlyphQuad> Font::LayoutLine(std::string_view utf8, float pixelSize) const {
    std::vector<GlyphQuad> quads;
    float pen = 0;
    char32_t previous = 0;
    const Glyph* before = nullptr;
    for (char32_t c : DecodeUtf8(utf8)) {
        const Glyph* g = Find(c);
        if (g == nullptr) continue;
        if (before != nullptr) pen += Kerning(previous, *before, c, *g) * pixelSize;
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
        before = g;
    }
    return quads;
}

float Font::MeasureLine(std::string_view utf8, float pixelSize) const {
    float pen = 0;
    char32_t previous = 0;
    const Glyph* before = nullptr;
    for (char32_t c : DecodeUtf8(utf8)) {
        const Glyph* g = Find(c);
        if (g == nullptr) continue;
        if (before != nullptr) pen += Kerning(previous, *before, c, *g) * pixelSize;
        pen += g->advance * pixelSize;
        previous = c;
        before = g;
    }
    return pen;
}

}  // namespace frontends::gl
