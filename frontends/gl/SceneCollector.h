// Reads the engine's scene into a RenderFrame: the main camera, the light, every visible
// mesh renderer with its material, live particles, and the canvases laid out on screen.
#pragma once

#include "frontends/gl/RenderFrame.h"

namespace engine {
class Scene;
}

namespace frontends::gl {

class Renderer;

RenderFrame CollectFrame(engine::Scene& scene, const Renderer& renderer, int framebufferWidth, int framebufferHeight);

}  // namespace frontends::gl
