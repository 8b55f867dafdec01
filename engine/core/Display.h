// The display the scene is shown on: its size in pixels and the safe area inside it (the part
// not covered by notches and rounded corners), lower-left origin.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Display {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    Rect safeArea() const { return hasSafeArea_ ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }

    void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    void SetSafeArea(Rect area) { safeArea_ = area, hasSafeArea_ = true; }
    // Pixels per density-independent point (a 160-per-inch unit, "dp"), where the front end
    // knows it (a phone's device pixel ratio); 0 when unknown, as on a desktop window.
    float pixelsPerDp() const { return pixelsPerDp_; }
    void SetPixelsPerDp(float value) { pixelsPerDp_ = value > 0.0f ? value : 0.0f; }
    void ClearSafeArea() { hasSafeArea_ = false; }

private:
    int width_ = 1080;
    int height_ = 1920;
    Rect safeArea_;
    bool hasSafeArea_ = false;
    float pixelsPerDp_ = 0.0f;
};

}  // namespace engine
