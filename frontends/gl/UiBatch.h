// Collects the UI's quads for one frame and draws them in a single call per flush.
#pragma once

#include <vector>

#include "frontends/gl/Font.h"
#include "frontends/gl/GlProgram.h"
#include "frontends/gl/RenderFrame.h"

namespace frontends::gl {

class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Bakes the glyphs a text needs into the font's atlas as it goes.
    void Add(const UiItem& item, Font& font);
    // Draws what was added with program (already in use) and empties the batch.
    void Flush();

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY;
        float halfWidth, halfHeight, radius, mode;
    };
    void Quad(engine::Vec2 min, engine::Vec2 max, engine::Vec2 uvMin, engine::Vec2 uvMax, engine::Color color,
              const engine::Rect& shape, float radius, float mode);
    void AddText(const UiItem& item, const Font& font);

    std::vector<Vertex> vertices_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace frontends::gl
