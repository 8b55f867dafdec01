// Reads the engine's scene into a RenderFrame: the main camera, the light, every visible
// mesh renderer with its material, live particles, and the canvases (see UiCollector.h).
//
// Conventions the scene's authors rely on:
// - A renderer draws as a jelly body (deformed by "_Angle", "_RotationAxis", "_Offset", with
//   a blob shadow) when its material's shader is kShaderJelly or its mesh is the jelly block;
//   a link with the jelly shader deforms alike but throws no blob.
// - A jelly body whose material has "_Number" above 0 carries that number on its top face,
//   and one whose "_Outline" is 1 has its rounded edges drawn dark.
// - Jelly bodies and links reach down through the board; nothing of them shows under the
//   board's plane (world height 0).
#pragma once

#include "frontends/gl/RenderFrame.h"

namespace engine {
class Scene;
}

namespace frontends::gl {

inline constexpr const char* kShaderJelly = "Jelly";
inline constexpr const char* kNumberParameter = "_Number";
inline constexpr const char* kPreciousParameter = "_Precious";
inline constexpr const char* kOutlineParameter = "_Outline";

// Needs no GL: what the renderer cannot draw (an unknown mesh name) it skips when drawing.
RenderFrame CollectFrame(engine::Scene& scene, int framebufferWidth, int framebufferHeight);

}  // namespace frontends::gl
