// Keeps a box of the world in a camera's view on every shape of display. The camera keeps the
// direction it looks in; only its place changes: as close as the box allows while every corner
// of the box stays inside the frame area, less a margin. Along the axis with room to spare the
// focus point goes as near the middle of the frame as the box allows. A narrower area the box
// must keep to for a while (away from a panel shown over part of the frame) moves or shrinks
// the box only as far as that panel asks: the focus still aims at the middle of the whole
// frame. It refits whenever the display's size or safe area, the frame area, the area kept to,
// the box or the focus changes.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Display.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Camera;

class CameraFraming : public Component {
public:
    // The world box to keep in view.
    Vec3 boundsMin{-0.5f};
    Vec3 boundsMax{0.5f};
    // The point to centre where there is room; without one, the box's centre.
    std::optional<Vec3> focus;
    // Kept clear inside the frame area on every side, as a fraction of its shorter side.
    float margin = 0.04f;
    // The part of the display, in pixels from the lower-left corner, that the box may fill;
    // without one, the display's safe area.
    std::function<Rect(const Display&)> frameArea;
    // Where the box must also stay, in pixels from the lower-left corner, when there is such a
    // place now; none: the frame area alone.
    std::function<std::optional<Rect>(const Display&)> keepWithin;
    // Where the box goes, while nothing is kept to, if it loses nothing of its size there (so a
    // panel that comes and goes over part of the frame finds the box out of its way already).
    std::function<std::optional<Rect>(const Display&)> preferWithin;
    struct Box {
        Vec3 min{0.0f}, max{0.0f};
        bool operator==(const Box&) const = default;
    };
    // The boxes that make up the world box's shape where it is not a plain box (a plate with a
    // narrower stack on it): their corners are fitted instead of the world box's, so the shape
    // fills the frame where the box's empty corners would have held it back. None: the box.
    std::vector<Box> shape;
    // The part of the box that must stay there, where a panel may cover the rest (a board's
    // rim, say); without one, the whole box.
    std::optional<Box> keptBox;
    // Seconds the camera takes to glide to its new place when only the area kept to grows (a
    // panel closing); 0: it jumps. A panel opening and a new shape of display refit at once.
    float glideTime = 0.0f;
    // The camera draws the scene inside the frame area only, wherever the box stands.
    bool drawInFrameArea = false;

    // The pixels the box is fitted into now: the frame area less the margin.
    Rect FittedArea() const;
    // The pixels the box's corners keep to now: the fitted area, cut down to the area kept to.
    Rect BoundingArea() const;
    // Places the camera on its object now.
    void Refit();

protected:
    void Update() override;

private:
    struct FitKey {
        int width = 0, height = 0;
        Rect area, bounding;
        std::optional<Rect> preferred;
        Vec3 boundsMin{0.0f}, boundsMax{0.0f};
        std::optional<Vec3> focus;
        std::optional<Box> keptBox;
        std::vector<Box> shape;
        float margin = 0.0f, fieldOfView = 0.0f;
        bool operator==(const FitKey&) const = default;
    };
    FitKey CurrentKey() const;
    struct Placement {
        float back = 0.0f;
        Vec3 position{0.0f};
    };
    // Where the camera goes to fit the box into area with what must keep to bounding there, and
    // how far back from the box's centre along its view that is.
    Placement Place(const Camera& camera, const Rect& area, const Rect& bounding) const;
    static Rect Intersect(const Rect& fitted, const Rect& within);
    Rect BoundingArea(const Rect& fitted) const;
    static bool Freed(const FitKey& before, const FitKey& now);
    // Refits, then eases the camera from where it stood to its new place.
    void GlideToFit();

    std::optional<FitKey> fitted_;
    Tween glide_;
    std::optional<Vec3> glideTarget_;
};

}  // namespace engine
