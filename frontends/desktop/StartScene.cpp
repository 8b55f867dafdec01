// The start scene: the demo board until the game's main scene takes its place.
#include "frontends/desktop/StartScene.h"

#include "frontends/desktop/DemoScene.h"

namespace frontends::desktop {

void BuildStartScene(engine::Scene& scene) { BuildDemoScene(scene); }

}  // namespace frontends::desktop
