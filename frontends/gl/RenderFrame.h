// What one frame draws, in plain values: the renderer's view of the engine's scene after it
// has read cameras, renderers, particles and UI. Building one needs no GL, so it can be made
// and checked anywhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace frontends::gl {

struct CameraView {
    engine::Mat4 view{1.0f};
    engine::Mat4 projection{1.0f};
    engine::Vec3 position{0.0f};
    engine::Color background{0.1f, 0.1f, 0.12f, 1.0f};
    // Where the scene is drawn, in pixels from the lower-left corner; none: everywhere.
    std::optional<engine::Rect> drawArea;
};

struct LightSetup {
    engine::Vec3 towardsLight = glm::normalize(engine::Vec3(-0.35f, 1.0f, -0.55f));
    engine::Vec3 color{0.95f, 0.92f, 0.86f};
    engine::Vec3 ambientSky{0.42f, 0.45f, 0.55f};
    engine::Vec3 ambientGround{0.22f, 0.2f, 0.24f};
};

// The jelly parameters of a body's material, neutral when the material never had them.
struct JellyParams {
    float angle = 0.0f;
    engine::Vec4 rotationAxis{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec4 offset{0.0f, 1.0f, 0.0f, 0.0f};
};

struct MeshItem {
    std::string mesh;
    engine::Mat4 model{1.0f};
    engine::Color color{1.0f};
    bool jelly = false;
    JellyParams params;
    // World height a jelly body stands on (the board's plane); with clipBelowBase nothing of
    // the mesh under it shows, so tall bodies can reach down through the board.
    float baseY = 0.0f;
    bool clipBelowBase = false;
    bool castsShadow = false;
    float gloss = 0.3f;
    // A value to write on a jelly body's top face; 0 for none.
    int number = 0;
    // A jelly body's inner glow, 0 to 1.
    float precious = 0.0f;
    // A jelly body's rounded edges drawn dark (the high-contrast look).
    bool outline = false;
};

struct ParticleItem {
    engine::Vec3 position{0.0f};
    float size = 0.1f;
    engine::Color color{1.0f};
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// One UI element in framebuffer pixels, lower-left origin; drawn in list order.
struct UiItem {
    enum class Kind { Rect, RadialFill, Text };
    Kind kind = Kind::Rect;
    engine::Rect rect;
    engine::Color color{1.0f};
    float cornerRadius = 0.0f;
    float softness = 1.0f;     // edge blur in pixels (1 = antialiased)
    float fill = 1.0f;         // radial fill share
    std::string text;
    float fontSize = 32.0f;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
};

struct RenderFrame {
    bool hasCamera = false;
    CameraView camera;
    LightSetup light;
    std::vector<MeshItem> meshes;
    std::vector<ParticleItem> particles;
    std::vector<UiItem> ui;
};

}  // namespace frontends::gl
