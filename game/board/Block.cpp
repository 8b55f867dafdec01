// Block looks and moves. Moves tween the world position, so a block may be attached to its
// target tile before the move that brings it there has started.
#include "game/board/Block.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/jelly/JellyController.h"
#include "game/board/BoardTuning.h"
#include "game/settings/SettingsManager.h"

namespace game {

namespace {
// The shade a dimmed block darkens towards: the board's plate, so it sinks into it.
const engine::Vec3 kDimShade{0.12f, 0.13f, 0.2f};
constexpr float kWobbleSeconds = 0.4f;
// How a merge's burst grows with each block beyond a pair, and after how many it stops.
constexpr float kBurstCountPerBlock = 0.35f;
constexpr float kBurstSpeedPerBlock = 0.07f;
constexpr float kBurstLifePerBlock = 0.05f;
constexpr int kBurstGrowthCap = 9;
}  // namespace

// Taller steps among the low values, which fill most boards, so that a 2 stands clearly above a
// 1; the whole climb from 1 to 10 stays short enough that a 10 right in front of a 1 leaves a
// finger's width of the 1 in sight under the camera's pitch.
float Block::HeightForValue(int value) {
    constexpr float kStepLow = 0.18f;
    constexpr float kStepHigh = 0.08f;
    constexpr int kLowTop = 5;
    const float high = static_cast<float>(kGoldValue - std::max(value, kLowTop)) * kStepHigh;
    const float low = static_cast<float>(std::max(kLowTop - value, 0)) * kStepLow;
    return -(high + low);
}

int Block::ColorIndexForValue(int value) { return (value - 1) % 10; }

engine::Color Block::ColorForValue(int value) { return tuning::BlockColor(ColorIndexForValue(value)); }

void Block::SetupBlock(int newValue, bool playMergeAnimation, int groupSize) {
    if (engine::Transform* body = blockVisualsTR.get()) body->SetLocalPosition({0.0f, HeightForValue(newValue), 0.0f});
    value = newValue;
    RefreshLook();
    if (playMergeAnimation) {
        ActivateMergeParticle(ColorForValue(value), groupSize);
        PlayJellyMergeWave();
    }
}

float Block::BodyTop() const {
    const engine::Transform* body = blockVisualsTR.get();
    return (body ? body->localPosition().y : HeightForValue(value)) + kBodyTop;
}

void Block::Awake() { FollowBodyWithHitBox(); }

// The box reaches from the board's plane (not under it, where the body hides) to the body's top,
// wherever the body stands when a tap asks: it rises in the win wave and moves with every value.
void Block::FollowBodyWithHitBox() {
    engine::BoxCollider* box = hitBox.get();
    if (!box) return;
    const engine::Ref<Block> self(*this);
    box->SetFitter([self](engine::BoxCollider::Shape shape) {
        const Block* block = self.get();
        if (!block) return shape;
        const float top = std::max(block->BodyTop(), 0.0f);
        shape.center.y = top * 0.5f;
        shape.size.y = top;
        return shape;
    });
}

float Block::PreciousGlow(int value) {
    if (value >= 10) return 1.0f;
    if (value == 9) return 0.65f;
    if (value == 8) return 0.35f;
    return 0.0f;
}

void Block::RefreshLook() {
    SetColor(ColorForValue(value));
    const bool contrast = SettingsManager::IsOn(setting::kHighContrast);
    ShowNumber(SettingsManager::IsOn(setting::kNumbers) ? value : 0);
    if (engine::MeshRenderer* r = renderer.get()) {
        r->material().SetFloat(kPreciousParameter, PreciousGlow(value));
        r->material().SetFloat(kOutlineParameter, contrast ? 1.0f : 0.0f);
    }
}

void Block::Glow(float amount) {
    const engine::Color own = ColorForValue(value);
    SetColor(engine::Color(glm::mix(engine::Vec3(own), engine::Vec3(1.0f), amount), own.a));
}

void Block::Dim(float amount) {
    if (amount == _dim) return;
    _dim = amount;
    RefreshLook();
}

void Block::RejectTap() {
    if (SettingsManager::IsOn(setting::kReducedMotion)) return;
    if (JellyController* jelly = jellyController.get()) jelly->Wobble(kWobbleSeconds);
}

bool Block::IsWobbling() const {
    const JellyController* jelly = jellyController.get();
    return jelly && jelly->IsWobbling();
}

void Block::ActivatePerfectParticle() { ActivateMergeParticle(ColorForValue(value)); }

void Block::WinAnimation(float duration) {
    engine::Transform* body = blockVisualsTR.get();
    if (!body) return;
    engine::Ref<Block> self(*this);
    engine::LocalMoveY(*body, 0.0f, duration).SetName("gold rise").OnComplete([self] {
        Block* b = self.get();
        if (!b) return;
        b->RefreshLook();
        b->ActivateMergeParticle(tuning::BlockColor(tuning::BlockColorCount() - 1));
    });
}

void Block::MoveWithDelay(engine::Vec3 tilePosition, engine::Vec3 direction, float delay) {
    const float t = tuning::BlockMovementTime();
    const engine::Vec3 axis = glm::cross(engine::kUp, direction);
    engine::Ref<Block> self(*this);
    TweenToTile(
        tilePosition, delay,
        [self, axis, t] {
            if (Block* b = self.get()) b->LeanJelly(axis, t);
        },
        nullptr);
}

void Block::MoveWithDelay(engine::Vec3 tilePosition, float delay, Action onMovementComplete) {
    TweenToTile(tilePosition, delay, nullptr, std::move(onMovementComplete));
}

void Block::MoveWithDelay(engine::Vec3 tilePosition, float delay, Action onMovementStart, Action onMovementComplete) {
    TweenToTile(tilePosition, delay, std::move(onMovementStart), std::move(onMovementComplete));
}

void Block::TweenToTile(engine::Vec3 tilePosition, float delay, Action onStart, Action onComplete) {
    engine::Tween move =
        engine::Move(transform(), tilePosition, tuning::BlockMovementTime()).SetEase(engine::Ease::Linear).SetDelay(delay).SetName("block move");
    if (onStart) move.OnStart(std::move(onStart));
    if (onComplete) move.OnComplete(std::move(onComplete));
    _lastMove = move;
}

void Block::SetColor(engine::Color color) {
    if (_dim > 0.0f) color = engine::Color(glm::mix(engine::Vec3(color), kDimShade, _dim), color.a);
    if (engine::MeshRenderer* r = renderer.get()) r->material().SetColor(color);
}

void Block::ShowNumber(int shown) {
    if (engine::MeshRenderer* r = renderer.get()) r->material().SetFloat(kNumberParameter, static_cast<float>(shown));
}

// The burst plays because its object becomes active; nothing calls a play operation.
engine::ParticleSystem::Settings Block::BurstFor(const engine::ParticleSystem::Settings& plain, int groupSize) {
    engine::ParticleSystem::Settings burst = plain;
    if (SettingsManager::IsOn(setting::kReducedMotion)) return burst;
    // A pair bursts as the template does; every block beyond it adds a share, up to four times.
    const float extra = static_cast<float>(std::clamp(groupSize - 2, 0, kBurstGrowthCap));
    burst.burstCount = plain.burstCount + static_cast<int>(std::lround(static_cast<float>(plain.burstCount) * kBurstCountPerBlock * extra));
    burst.startSpeed = plain.startSpeed * (1.0f + kBurstSpeedPerBlock * extra);
    burst.startLifetime = plain.startLifetime * (1.0f + kBurstLifePerBlock * extra);
    burst.duration = std::max(plain.duration, burst.startLifetime);
    return burst;
}

void Block::ActivateMergeParticle(engine::Color color, int groupSize) {
    engine::ParticleSystem* particle = mergeParticle.get();
    if (!particle) return;
    if (!_plainBurst) _plainBurst = particle->settings();
    particle->settings() = BurstFor(*_plainBurst, groupSize);
    particle->SetStartColor(color);
    // A burst still flying starts over with the new one.
    if (particle->gameObject().activeSelf()) particle->Play();
    particle->gameObject().SetActive(true);
}

void Block::PlayJellyMergeWave() {
    if (SettingsManager::IsOn(setting::kReducedMotion)) return;
    if (JellyController* jelly = jellyController.get()) jelly->PlayMergeAnimation(0.25f, 1.0f);
}

void Block::LeanJelly(engine::Vec3 axis, float duration) {
    if (SettingsManager::IsOn(setting::kReducedMotion)) return;
    if (JellyController* jelly = jellyController.get()) jelly->MoveToMerge(axis, duration);
}

}  // namespace game
