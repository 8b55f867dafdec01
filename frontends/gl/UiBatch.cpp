// UI shapes as quads carrying their shape in the vertices, so rectangles, fills and glyphs
// of any size share one program and one buffer.
#include "frontends/gl/UiBatch.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "frontends/gl/TextFit.h"

namespace frontends::gl {

namespace {

constexpr float kModeRect = 0.0f;
constexpr float kModeText = 1.0f;
constexpr float kModeRadial = 2.0f;
// Extra edge blur of text shadows, in distance-field units.
constexpr float kShadowSoftness = 0.12f;
}  // namespace

UiBatch::UiBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 2, offsetof(Vertex, localX));
    attribute(4, 4, offsetof(Vertex, halfWidth));
    glBindVertexArray(0);
}

UiBatch::~UiBatch() {
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Quad(engine::Vec2 min, engine::Vec2 max, engine::Vec2 uvMin, engine::Vec2 uvMax,
                   engine::Color color, const engine::Rect& shape, float radius, float mode) {
    const engine::Vec2 centre = shape.center();
    const float hw = shape.width * 0.5f, hh = shape.height * 0.5f;
    auto vertex = [&](float x, float y, float u, float v) {
        return Vertex{x, y, u, v, color.r, color.g, color.b, color.a, x - centre.x, y - centre.y, hw, hh, radius, mode};
    };
    Vertex a = vertex(min.x, min.y, uvMin.x, uvMin.y);
    Vertex b = vertex(max.x, min.y, uvMax.x, uvMin.y);
    Vertex c = vertex(max.x, max.y, uvMax.x, uvMax.y);
    Vertex d = vertex(min.x, max.y, uvMin.x, uvMax.y);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::Add(const UiItem& item, Font& font) {
    if (item.color.a <= 0.0f) return;
    switch (item.kind) {
        case UiItem::Kind::Rect:
        case UiItem::Kind::RadialFill: {
            // The quad reaches past the shape by its softness so that a blurred edge is whole.
            const float grow = item.softness;
            const engine::Vec2 min = item.rect.min() - grow, max = item.rect.max() + grow;
            const float mode = item.kind == UiItem::Kind::Rect ? kModeRect : kModeRadial;
            Quad(min, max, {item.softness, item.fill}, {item.softness, item.fill}, item.color, item.rect,
                 item.cornerRadius, mode);
            break;
        }
        case UiItem::Kind::Text:
            font.Prepare(item.text);
            AddText(item, font);
            break;
    }
}

void UiBatch::AddText(const UiItem& item, const Font& font) {
    // A line too long for its rectangle is set smaller rather than spilling over its edges.
    const TextFit fit = FitText(item, font);
    const std::vector<std::string>& lines = fit.lines;
    if (lines.empty()) return;
    const float size = fit.size;
    const float lineHeight = font.lineGap(size);
    // The block of lines is placed by its cap height so that one line of digits centres well.
    const float capHeight = font.ascent(size) * 0.72f;
    const float blockHeight = capHeight + lineHeight * float(lines.size() - 1);
    float top = 0;
    switch (item.valign) {
        case TextVAlign::Top: top = item.rect.y + item.rect.height - font.ascent(size) + capHeight; break;
        case TextVAlign::Middle: top = item.rect.y + (item.rect.height + blockHeight) * 0.5f; break;
        case TextVAlign::Bottom: top = item.rect.y - font.descent(size) + blockHeight; break;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float baseline = top - capHeight - lineHeight * float(i);
        const float width = font.MeasureLine(lines[i], size);
        float x = item.rect.x;
        if (item.align == TextAlign::Center) x += (item.rect.width - width) * 0.5f;
        if (item.align == TextAlign::Right) x += item.rect.width - width;
        const std::vector<GlyphQuad> glyphs = font.LayoutLine(lines[i], size);
        // A soft shadow a little below light letters keeps them readable over the busy board;
        // dark letters stand on light ground and need none.
        const engine::Vec2 drop(size * 0.02f, -size * 0.05f);
        const float light = 0.3f * item.color.r + 0.59f * item.color.g + 0.11f * item.color.b;
        const engine::Color shadow(0.0f, 0.0f, 0.05f, light > 0.5f ? item.color.a * 0.35f : 0.0f);
        for (const GlyphQuad& g : glyphs) {
            if (shadow.a <= 0.0f) break;
            const engine::Vec2 origin = engine::Vec2(x, baseline) + drop;
            Quad(origin + g.min, origin + g.max, g.uvMin, g.uvMax, shadow, item.rect, kShadowSoftness, kModeText);
        }
        for (const GlyphQuad& g : glyphs) {
            const engine::Vec2 origin(x, baseline);
            Quad(origin + g.min, origin + g.max, g.uvMin, g.uvMax, item.color, item.rect, 0.0f, kModeText);
        }
    }
}

void UiBatch::Flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace frontends::gl
