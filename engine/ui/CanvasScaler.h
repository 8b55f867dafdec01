// Scales a root canvas from a reference layout to the display, so that a UI laid out once for
// the reference resolution keeps its size relative to the screen on every shape. The canvas
// is laid out in reference units; one unit is ScaleFactor() pixels.
//
// The factor matches the width on screens narrower than the reference's shape and the height
// on wider ones (the smaller of the two ratios), both taken from the safe area: the safe area
// then holds at least the whole reference layout, with the spare room along one axis. Where
// the display knows its density, a floor keeps a unit from shrinking below minimumDpPerUnit
// (so that controls stay large enough for a finger); on a phone held sideways the layout then
// gets less height than the reference's and must be able to close up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Display.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    static constexpr Vec2 kDefaultReference{1080.0f, 1920.0f};

    Vec2 referenceResolution = kDefaultReference;
    // The least size of a unit in dp; 0 for none.
    float minimumDpPerUnit = 0.0f;

    // Pixels per reference unit on this scene's display.
    float scaleFactor() const;

    // The same for any display: how many pixels one unit of a layout made for `reference` takes.
    static float ScaleFactorFor(const Display& display, Vec2 reference = kDefaultReference,
                                float minimumDpPerUnit = 0.0f);
};

}  // namespace engine
