// TrueType fonts turned into one signed-distance glyph atlas, so that one bake stays crisp
// at every text size the UI asks for. Glyphs are baked the first time a text needs them, so
// starting up costs only the few the first screen shows. A character the first font lacks is
// drawn from the next one that has it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace frontends::gl {

struct GlyphQuad {
    // Pixel rectangle relative to the pen's start on the baseline (y up), and atlas uvs.
    engine::Vec2 min{0.0f}, max{0.0f};
    engine::Vec2 uvMin{0.0f}, uvMax{0.0f};
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the font, replacing any loaded before; returns false with a message when the file
    // is missing or not a font. Its metrics set the lines.
    bool Load(const std::string& path, std::string& error);
    // Adds a font for the characters the ones before it lack, after Load; false with a message
    // as Load, and then the fonts already loaded stay as they were.
    bool AddFallback(const std::string& path, std::string& error);

    // Bakes the glyphs of the text that are not in the atlas yet.
    void Prepare(std::string_view utf8);

    // Glyph quads for one line of UTF-8 text at pixelSize, advancing the pen from x = 0.
    // Characters the font lacks, or not prepared, draw as '?'.
    std::vector<GlyphQuad> LayoutLine(std::string_view utf8, float pixelSize) const;
    float MeasureLine(std::string_view utf8, float pixelSize) const;
    // Distances from the baseline to the top of tall letters and to the bottom of descenders
    // (the latter negative), and the line spacing, at pixelSize.
    float ascent(float pixelSize) const { return ascent_ * pixelSize; }
    float descent(float pixelSize) const { return descent_ * pixelSize; }
    float lineGap(float pixelSize) const { return lineGap_ * pixelSize; }

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    // Grows whenever glyphs are added, so the GPU copy knows when to follow.
    std::uint64_t atlasVersion() const { return atlasVersion_; }

    static std::vector<char32_t> DecodeUtf8(std::string_view text);

private:
    struct Glyph {
        // In units of the baked size: offset of the bitmap from the pen and its size.
        engine::Vec2 offset{0.0f}, size{0.0f};
        engine::Vec2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0;
        // Which of faces_ drew it: kerning holds only between two glyphs of one face.
        std::size_t face = 0;
        // Drawn as '?' for want of a glyph in any face loaded when it was baked.
        bool standIn = false;
    };
    struct Face;
    static std::unique_ptr<Face> ReadFace(const std::string& path, std::string& error);
    const Glyph* Find(char32_t c) const;
    float Kerning(char32_t a, const Glyph& ga, char32_t b, const Glyph& gb) const;
    void Bake(char32_t c);

    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    int penX_ = 1, penY_ = 1, shelf_ = 0;
    bool atlasFull_ = false;
    std::uint64_t atlasVersion_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // per pixel of size
};

}  // namespace frontends::gl
