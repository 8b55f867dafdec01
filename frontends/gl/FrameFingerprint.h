// A hash of everything a RenderFrame would put on screen, so that a frame that would look
// exactly like the last one drawn can be skipped.
#pragma once

#include <cstdint>

#include "frontends/gl/RenderFrame.h"

namespace frontends::gl {

std::uint64_t Fingerprint(const RenderFrame& frame, int framebufferWidth, int framebufferHeight);

}  // namespace frontends::gl
