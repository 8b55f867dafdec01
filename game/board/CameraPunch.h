// A short push of the camera towards the board when a big group lands, so that the merge is
// felt; none under reduced motion. It moves the camera by an offset of its own and takes it
// back, leaving the framing's placement as it was.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class Tile;

class CameraPunch : public engine::Component {
public:
    // Seconds of the whole push and return, and how far in it goes, as a share of the
    // camera's distance to the board.
    static constexpr float kSeconds = 0.28f;
    static constexpr float kDepthShare = 0.035f;

    // "OnMergeLanded": groups above the perfect size punch.
    void OnMergeLanded(Tile* tile, int gained, int groupSize);
    void Punch();
    bool punching() const { return _punch.IsActive(); }

    // The push's share of its full depth at share t of its time: in fast, out slowly.
    static float Depth(float t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Offset(float depth);

    engine::Tween _punch;
    engine::Vec3 _applied{0.0f};
    engine::Vec3 _written{0.0f};
    float _distance = 0.0f;
};

}  // namespace game
