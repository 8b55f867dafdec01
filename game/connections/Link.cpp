// Link looks and its slide. The slide's member tweens keep the service's default ease within
// the sequence's linear time.
#include "game/connections/Link.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "game/board/Block.h"

namespace game {

void Link::SetupLink(int value) {
    Stop();
    engine::Vec3 p = transform().position();
    // Only the height is replaced; x and z stay where the link was placed, which for a newly
    // spawned link is the midpoint between its blocks.
    p.y = Block::HeightForValue(value);
    transform().SetPosition(p);
    shownValue_ = value;
    SetColor(Block::ColorForValue(value));
}

void Link::RefreshLook() { SetColor(Block::ColorForValue(shownValue_)); }

void Link::MoveAndScaleWithDelay(engine::Vec3 desiredPosition, float time, float delay, Action onMovementComplete) {
    engine::Transform& t = transform();
    // Stop() reaches only the tween held in motion_, so the old one has to end before it is
    // overwritten.
    Stop();
    motionKind_ = Motion::Slide;
    // The joined tweens run beside the first, so with time 0.2 and delay 0.1 the callback comes
    // about 0.3 after the call. X and z move separately to leave the height set by SetupLink
    // alone.
    motion_ = engine::TweensOf(scene())
        .MakeSequence()
        .Append(engine::MoveX(t, desiredPosition.x, time))
        .Join(engine::MoveZ(t, desiredPosition.z, time))
        .Join(engine::ScaleX(t, 0.1f, time))
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetTarget(gameObject().lifeToken())
        .SetName("link slide")
        .OnComplete(std::move(onMovementComplete));
}

void Link::MoveAndScale(engine::Vec3 desiredPosition, float time, Action onMovementComplete) {
    engine::Transform& t = transform();
    Stop();
    motionKind_ = Motion::Slide;
    motion_ = engine::TweensOf(scene())
        .MakeSequence()
        .Append(engine::Move(t, desiredPosition, time))
        .Join(engine::ScaleX(t, 0.0f, time))
        .SetEase(engine::Ease::Linear)
        .SetTarget(gameObject().lifeToken())
        .SetName("link vanish")
        .OnComplete(std::move(onMovementComplete));
}

void Link::Sink(float height, float time, Action onSunk) {
    Stop();
    motionKind_ = Motion::Sink;
    motion_ = engine::MoveY(transform(), height, time).SetName("link sink").OnComplete(std::move(onSunk));
}

// motionKind_ keeps its last value; motion() reads it only while the tween is active, so it needs
// no reset.
void Link::Stop() { motion_.Kill(); }

void Link::SetColor(engine::Color color) {
    // With no live renderer the colour is skipped, though shownValue_ still holds the value.
    if (engine::MeshRenderer* r = renderer.get()) r->material().SetColor(color);
}
}  // namespace game
