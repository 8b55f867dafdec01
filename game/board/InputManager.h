// Turns a tap on the board into a merge request: a ray from the camera through the touch point
// finds the tile, a light pulse answers, and "OnBlocksMerge" carries the tile to the board.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Block;
class Grid;
class Tile;

class InputManager : public engine::Component {
public:
    // How far the tap ray reaches from the camera, in world units.
    static constexpr float kRayLength = 100.0f;

    // Not read by the tap test.
    engine::Ref<Grid> grid;
    // The layers the tap ray considers: the tiles' and the blocks' layers.
    engine::LayerMask mask = engine::LayerMask::Everything();

    // The tile that a press at the screen point asks for, or none: the nearest collider along
    // the ray that stands for a tile (TileOf); one that stands for none lets the ray go on. A
    // block's box is its whole cell, wider than its body, so that a press in a gap still takes a
    // block. Seen from the player's low angle, though, the face of a block behind shows above the
    // block in front, over that one's cell margin behind its body: a press there takes the block
    // whose body the ray then meets.
    static Tile* TileUnder(const engine::Scene& scene, const engine::Camera& camera, engine::Vec2 screenPoint,
                           engine::LayerMask mask);
    // A tile stands for itself; a block counts for the tile that holds it in the board's data,
    // and for no tile while none does (a block merging away, one not yet placed).
    static Tile* TileOf(const engine::GameObject& hit);
    // Whether the ray passes through the block's visible body (its column, from the board's
    // plane up to its top), not only through the margin of its cell around it.
    static bool CrossesBody(const engine::Ray& ray, const Block& block);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
