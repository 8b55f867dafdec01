// A demo board made of the engine's own objects, which the desktop program shows in place of the
// game's main scene when it is started with --demo: a 5 x 5 board of jelly blocks with links, a light, a camera, a HUD and a button. A tap on a
// block plays its merge wave and burst; now and then a block leans as if sliding in.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace frontends::desktop {

void BuildDemoScene(engine::Scene& scene);

// The demo's block values, row by row from row 0, and its colour for a value.
inline constexpr int kDemoSize = 5;
int DemoValue(int column, int row);
engine::Color DemoColor(int value);
inline constexpr engine::Color kDemoBoardColor{0.27f, 0.29f, 0.42f, 1.0f};
// The world position of a tile's centre (board plane, height 0).
engine::Vec3 DemoTilePosition(int column, int row);

}  // namespace frontends::desktop
