// The link template: what a scene editor would have authored for the bridge between blocks.
#pragma once

#include "engine/core/Template.h"

namespace game {

// A Link with its renderer; the bridge runs along the local x axis and joins the centres of two
// neighbouring blocks at x scale 1.
engine::TemplatePtr MakeLinkTemplate();

}  // namespace game
