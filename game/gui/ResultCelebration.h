// Gold sparks that burst twice from the NEW BEST badge and fall away; under reduced motion the
// badge only glows, once, without anything flying.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ResultCelebration : public engine::Component {
public:
    static constexpr int kSparks = 18;
    static constexpr float kBurstSeconds = 1.1f;
    static constexpr int kBursts = 2;
    // How far a spark flies, in layout units.
    static constexpr float kReach = 420.0f;

    // The halo behind the badge: what reduced motion shows instead of the sparks.
    engine::Ref<engine::Image> glow;
    // Where the sparks are made, drawn under the badge's caption; the celebration's own object
    // without one.
    engine::Ref<engine::GameObject> sparkLayer;

    // Seconds since the celebration began; past the last burst it stops and draws nothing new.
    float elapsed() const { return _elapsed; }
    bool finished() const { return _elapsed >= kBurstSeconds * kBursts; }
    bool calm() const { return _calm; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Spark {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> image;
        engine::Vec2 heading;
        float speed = 1.0f;
    };
    void Place(float t);

    std::vector<Spark> _sparks;
    float _elapsed = 0.0f;
    bool _calm = false;
};

}  // namespace game
