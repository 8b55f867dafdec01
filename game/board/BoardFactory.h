// Templates of the board's pieces and a ready-wired board, for the main scene, tests and
// benchmarks: what a scene editor would have authored for the board.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Grid;
class GridConstructor;
class InputManager;
class KeyboardCursor;
class BlockSpawner;
class LinkManager;

// The layers that tile and block colliders sit on; tap masks select both.
inline constexpr int kTileLayer = 8;
inline constexpr int kBlockLayer = 9;

// A tile: a Tile, its renderer and the box collider that taps hit (one cell wide), on kTileLayer.
engine::TemplatePtr MakeTileTemplate(float tileSize = 1.0f);
// A block: the Block on the root with the box collider that taps hit (on kBlockLayer, one cell
// of `footprint` wide), a visual body child "Visuals" carrying the renderer and the jelly
// controller, and a particle system child "MergeParticle" (inactive until a burst).
engine::TemplatePtr MakeBlockTemplate(float footprint = 1.0f);

struct BoardSettings {
    int gridSize = 5;
    float tileSize = 1.0f;
    engine::Vec3 containerPosition{0.0f};
};

struct BoardParts {
    engine::Ref<Grid> grid;
    engine::Ref<GridConstructor> constructor;
    engine::Ref<BlockSpawner> spawner;
    engine::Ref<LinkManager> linkManager;
    engine::Ref<engine::Transform> container;
};

// Tap input for the board: an InputManager whose mask selects the tile and block layers. The
// scene's main camera is looked up before the first frame.
InputManager& AddInputManager(engine::Scene& scene, const BoardParts& parts, engine::Transform* parent = nullptr);
// The keyboard's cursor over the board, with its gold rim (hidden until a key is used).
KeyboardCursor& AddKeyboardCursor(engine::Scene& scene, const BoardParts& parts, float tileSize,
                                  engine::Transform* parent = nullptr);

// The board's objects, wired in one build batch so that the matrix exists when the batch ends
// (before any component's Start). Objects go under parent (a root for none).
BoardParts BuildBoard(engine::Scene& scene, const BoardSettings& settings, engine::Transform* parent = nullptr);

}  // namespace game
