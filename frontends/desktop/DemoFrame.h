// A hand-made frame of the board for checking the renderer's look.
#pragma once

#include "frontends/gl/RenderFrame.h"

namespace frontends::desktop {

gl::RenderFrame DemoFrame(int width, int height, double time);

}  // namespace frontends::desktop
