// Fits a UI rectangle to the part of the display that notches and rounded corners leave free.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class Kelo_SafeAreaPanel : public engine::Component {
protected:
    // The panel needs a rect transform, so one is added when the object has none.
    void Awake() override;
    void Start() override;

private:
    // Sets the anchors to the safe area; the offsets stay, so zero offsets cover it exactly.
    void ApplySafeArea();

    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
