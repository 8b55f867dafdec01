// A TrueType font turned into a signed-distance glyph atlas, so that one bake stays crisp
// at every text size the UI asks for. Glyphs are baked the first time a text needs them, so
// starting up costs only the few the first screen shows.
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

    // Reads the font (face `index` of a collection); returns false with a message when the
    // file is missing or not a font. Forgets every face added before.
    bool Load(const std::string& path, std::string& error, int index = 0);
    // A face for the characters the first one lacks (another script's), set to the first
    // face's em so that both read as one size. Characters that showed as '?' until now are
    // baked again from it. False with a message, the font unchanged, when it cannot be read.
    bool AddFallback(const std::string& path, int index, std::string& error);
    // Whether a face has the character, so that it draws as itself and not as '?'.
    bool Has(char32_t c) const;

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
        int face = -1;  // the face it came from; -1 for a stand-in
    };
    struct Face;
    const Glyph* Find(char32_t c) const;
    float Kerning(const Glyph& a, char32_t ca, const Glyph& b, char32_t cb) const;
    void Bake(char32_t c);
    static std::unique_ptr<Face> ReadFace(const std::string& path, int index, std::string& error);

    // Each face owns the bytes stb_truetype reads it from.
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
