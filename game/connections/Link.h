// The bridge drawn between two adjacent equal blocks: coloured and lifted like its blocks, and
// able to slide and shrink into the block that a merging block slides into.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include "engine/render/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace game {

class Link : public engine::Component {
public:
    using Action = std::function<void()>;

    // Also ends whatever motion the link had in its last use: a link from the pool starts still.
    void SetupLink(int value);
    // The colour again, after the palette changed.
    void RefreshLook();
    // After delay, slides in the board's plane to desiredPosition and shrinks to a tenth of its
    // length over time; then onMovementComplete.
    void MoveAndScaleWithDelay(engine::Vec3 desiredPosition, float time, float delay, Action onMovementComplete);
    // Slides in all three axes and shrinks to nothing over time; then onMovementComplete.
    void MoveAndScale(engine::Vec3 desiredPosition, float time, Action onMovementComplete);
    // Sinks to the world height over time; then onSunk.
    void Sink(float height, float time, Action onSunk);
    // Ends the running slide or sink where it stands, without its completion.
    void Stop();

    // What the link is doing now: standing between its blocks, sliding into a merging block, or
    // sinking away; and the value whose colour and height it shows.
    enum class Motion { Still, Slide, Sink };
    Motion motion() const { return motion_.IsActive() ? motionKind_ : Motion::Still; }
    int shownValue() const { return shownValue_; }

    engine::Ref<engine::MeshRenderer> renderer;
    // Kept on the template; no animation samples it.
    engine::AnimationCurve boundCurve;

private:
    void SetColor(engine::Color color);
    int shownValue_ = 1;
    // The slide or sink under way. A pooled link keeps its life token, so a motion left running
    // would carry on moving the link in its next use.
    engine::Tween motion_;
    Motion motionKind_ = Motion::Still;
};

}  // namespace game
