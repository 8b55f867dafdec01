// Turns a tap on the board into a merge request: a ray from the camera through the touch point
// finds the tile, a light pulse answers, and "OnBlocksMerge" carries the tile to the board.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Camera;
}

namespace game {

class Grid;

class InputManager : public engine::Component {
public:
    // How far the tap ray reaches from the camera, in world units.
    static constexpr float kRayLength = 100.0f;

    // Not read by the tap test.
    engine::Ref<Grid> grid;
    // The layers the tap ray considers: the tiles' layer.
    engine::LayerMask mask = engine::LayerMask::Everything();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
