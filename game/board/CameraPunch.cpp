// The camera's push on big merges, as a tween so that a settled board is a still one.
#include "game/board/CameraPunch.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"
#include "game/board/BoardTuning.h"
#include "game/events/Handler.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/settings/SettingsManager.h"

namespace game {

namespace {
// The push reaches its depth in this share of its time and eases back over the rest.
constexpr float kInShare = 0.25f;
}  // namespace

float CameraPunch::Depth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t < kInShare) return std::sin(0.5f * 3.14159265f * t / kInShare);
    const float u = (t - kInShare) / (1.0f - kInShare);
    return (1.0f - u) * (1.0f - u);
}

void CameraPunch::OnEnable() {
    Messenger<Tile*, int, int>::AddListener(Message::OnMergeLanded, Bind(this, &CameraPunch::OnMergeLanded));
}

void CameraPunch::OnDisable() {
    Messenger<Tile*, int, int>::RemoveListener(Message::OnMergeLanded, Bind(this, &CameraPunch::OnMergeLanded));
    if (_punch.IsActive()) _punch.Kill();
    Offset(0.0f);
}

void CameraPunch::OnMergeLanded(Tile* /*tile*/, int /*gained*/, int groupSize) {
    if (groupSize > tuning::SizeForPerfect()) Punch();
}

void CameraPunch::Punch() {
    if (SettingsManager::IsOn(setting::kReducedMotion)) return;
    // Along its view down to the board's plane (height 0).
    const engine::Vec3 from = transform().position() - _applied;
    const float down = transform().forward().y;
    _distance = down < -1e-3f ? from.y / -down : from.y;
    if (_punch.IsActive()) _punch.Kill();
    const engine::Ref<CameraPunch> self(*this);
    _punch = engine::TweensOf(scene())
                 .Virtual(0.0f, 1.0f, SettingsManager::Current(setting::kSpeed) == 1 ? 0.5f * kSeconds : kSeconds,
                          [self](float t) {
                              if (CameraPunch* p = self.get()) p->Offset(Depth(t));
                          })
                 .SetName("camera punch")
                 .SetTarget(lifeToken())
                 .OnComplete([self] {
                     if (CameraPunch* p = self.get()) p->Offset(0.0f);
                 });
}

// The framing may place the camera anew at any time (a resize, a panel): an offset it has
// overwritten is gone, and the next one starts from where it put the camera.
void CameraPunch::Offset(float depth) {
    engine::Transform& t = transform();
    if (glm::distance(t.position(), _written) > 1e-6f) _applied = engine::Vec3{0.0f};
    const engine::Vec3 wanted = t.forward() * (depth * kDepthShare * _distance);
    t.SetPosition(t.position() - _applied + wanted);
    _applied = wanted;
    _written = t.position();
}

}  // namespace game
