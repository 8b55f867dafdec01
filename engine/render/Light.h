// A directional light: the direction its light travels in the world, its colour and intensity.
#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    Light() = default;
    Light(Vec3 travelDirection, Color lightColor, float lightIntensity) : color_(lightColor), intensity_(lightIntensity) {
        SetDirection(travelDirection);
    }

    // A unit vector; a zero or non-finite direction is ignored.
    Vec3 direction() const { return direction_; }
    void SetDirection(Vec3 d) {
        const float length = glm::length(d);
        if (length > 0.0f && std::isfinite(length)) direction_ = d / length;
    }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }

private:
    Vec3 direction_{0.0f, -1.0f, 0.0f};
    Color color_{1.0f};
    float intensity_ = 1.0f;
};

}  // namespace engine
