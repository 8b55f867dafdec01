// Where a finger lands to tap a tile as the player sees it: on the visible body of the block it
// holds, or on the tile itself when it holds none. Scripted presses (the driver, the desktop
// program's --tap) aim with it, as a player aims at what is drawn.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

class Tile;

// The screen point of the first of a few points on the tile's block, wherever the block is now
// (the centre of its top face first, then towards the face's edges, then down its front face),
// or then on the tile itself, whose press asks for this tile (one that no UI covers first);
// none when no such point exists (taller blocks in front hide the block and the tile).
std::optional<engine::Vec2> TapScreenPoint(const engine::Scene& scene, const engine::Camera& camera, const Tile& tile,
                                           engine::LayerMask mask);

// The layers the scene's tap input considers (all when it has none).
engine::LayerMask TapMask(const engine::Scene& scene);

// Where the tile's block is drawn (the centre of its top face), or the tile's centre when it
// holds none, whatever is in front of it.
engine::Vec2 DrawnScreenPoint(const engine::Camera& camera, const Tile& tile);

}  // namespace game
