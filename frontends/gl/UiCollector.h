// Reads the scene's canvases into a RenderFrame's UI list, in draw order, in framebuffer pixels.
//
// How the engine's UI data is drawn:
// - Canvas group alphas multiply into every colour below them.
// - A slider is drawn as its fill, from the left up to its value, in the colour of an image
//   on the slider's own object (white without one); that image is not drawn again. A track
//   behind it is an image of its own, laid out under the slider.
// - Images get rounded corners (pills when long and thin), except those covering the display
//   and those that ask for square ones.
// - A pressed button, with everything inside it, shrinks a little and darkens.
// - Label text scales with the transform scale of its object and its parents.
#pragma once

#include "frontends/gl/RenderFrame.h"

namespace engine {
class Scene;
}

namespace frontends::gl {

void CollectUi(engine::Scene& scene, RenderFrame& frame, int framebufferWidth, int framebufferHeight);

}  // namespace frontends::gl
