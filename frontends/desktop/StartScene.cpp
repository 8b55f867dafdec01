// The start scene: the demo board until the game's main scene takes its place.
#include "frontends/desktop/StartScene.h"

namespace frontends::desktop {

void BuildStartScene(engine::Scene& /*scene*/) {}

}  // namespace frontends::desktop
