// Finding the board's host.
#include "game/board/BoardHost.h"

#include "engine/core/Scene.h"

namespace game {

BoardHost* FindBoardHost(engine::Scene& scene) { return scene.FindObjectOfType<BoardHost>(); }

}  // namespace game
