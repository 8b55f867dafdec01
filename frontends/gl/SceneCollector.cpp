// Scene reading. Until the engine's render and UI data exist the scene shows its background.
#include "frontends/gl/SceneCollector.h"

#include "engine/core/Scene.h"
#include "frontends/gl/Renderer.h"

namespace frontends::gl {

RenderFrame CollectFrame(engine::Scene& /*scene*/, const Renderer& /*renderer*/, int /*framebufferWidth*/,
                         int /*framebufferHeight*/) {
    return {};
}

}  // namespace frontends::gl
