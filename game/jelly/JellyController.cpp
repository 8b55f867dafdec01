// The jelly effects as frame-stepped tasks owned by the block, and the relax tween.
#include "game/jelly/JellyController.h"

#include <cmath>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/WaitForTween.h"
#include "game/util/MathHelper.h"

namespace game {

namespace {
constexpr const char* kOffset = "_Offset";
constexpr const char* kRotationAxis = "_RotationAxis";
constexpr const char* kAngle = "_Angle";

// The lean builds to this angle and the relax tween starts from it, whatever the curve left.
constexpr float kFullLean = 2.0f;
constexpr float kLeanSeconds = 0.1f;
constexpr float kRelaxSeconds = 0.1f;
constexpr float kHoldShare = 0.75f;
// The no-merge shake: gentler than a move's lean, a few swings that fade out.
constexpr float kWobbleAngle = 1.1f;
constexpr float kWobbleSwings = 2.5f;

// Kept out of the coroutine: a lambda's type stored in a coroutine frame has no linkage, which
// GCC refuses once the file is built inside a unity batch.
std::function<void(float)> AngleWriter(engine::Ref<engine::MeshRenderer> body) {
    return [body](float angle) {
        if (engine::MeshRenderer* r = body.get()) r->material().SetFloat(kAngle, angle);
    };
}
}  // namespace

void JellyController::WriteFloat(const char* name, float value) {
    if (engine::MeshRenderer* body = renderer.get()) body->material().SetFloat(name, value);
}

void JellyController::WriteVector(const char* name, engine::Vec4 value) {
    if (engine::MeshRenderer* body = renderer.get()) body->material().SetVector(name, value);
}

void JellyController::PlayMergeAnimation(float duration, float /*power*/) {
    engine::StartTask(*this, MergeAnimationEnumerator(duration), "jelly merge wave");
}

engine::Task JellyController::MergeAnimationEnumerator(float duration) {
    float timer = 0.0f;
    WriteVector(kOffset, engine::Vec4(0.0f));
    while (timer < duration) {
        const float y = MathHelper::Remap(timer / duration, 0.0f, 1.0f, 1.0f, -1.0f);
        WriteVector(kOffset, engine::Vec4(0.0f, y, 0.0f, 0.0f));
        co_await engine::NextFrame{};
        timer += scene().time().deltaTime();
    }
    // Nothing is written at the end: the last sweep value stays, which the shader shows as rest.
}

engine::Task JellyController::MovementAnimationBound(float power, engine::Vec3 axis, float duration) {
    WriteVector(kRotationAxis, engine::Vec4(axis, 0.0f));
    float timer = 0.0f;
    while (timer < duration) {
        WriteFloat(kAngle, power * boundCurve.Evaluate(timer / duration));
        co_await engine::NextFrame{};
        timer += scene().time().deltaTime();
    }
}

void JellyController::Lean(engine::Vec3 rotationAxis, float angle) {
    WriteVector(kRotationAxis, engine::Vec4(rotationAxis, 0.0f));
    WriteFloat(kAngle, angle);
}

void JellyController::MoveToMerge(engine::Vec3 rotationAxis, float duration) {
    engine::StartTask(*this, MoveToMergeEnumerator(rotationAxis, duration), "jelly lean");
}

engine::Task JellyController::MoveToMergeEnumerator(engine::Vec3 rotationAxis, float duration) {
    co_await engine::RunTask(MovementAnimationBound(kFullLean, rotationAxis, kLeanSeconds), "jelly lean out");

    // A move without a duration has no hold: even a zero wait would cost a frame.
    const float hold = duration * kHoldShare;
    if (hold > 0.0f) co_await engine::WaitSeconds(hold);

    // The tween belongs to the service, not to this block: it springs back to rest even if the
    // block goes back to the pool meanwhile, and stops writing only once the body is destroyed.
    const engine::Tween relax =
        engine::TweensOf(scene()).Virtual(kFullLean, 0.0f, kRelaxSeconds, AngleWriter(renderer)).SetName("jelly relax");
    co_await engine::WaitForTween(relax);
}

}  // namespace game

namespace game {

void JellyController::Wobble(float duration) {
    _wobble.Stop();
    _wobble = engine::StartTask(*this, WobbleEnumerator(duration), "jelly wobble");
}

// Counted in game time, so the shake looks the same at any frame rate. Swinging about the
// board's depth axis tips the body left and right as the player sees it.
engine::Task JellyController::WobbleEnumerator(float duration) {
    WriteVector(kRotationAxis, engine::Vec4(0.0f, 0.0f, 1.0f, 0.0f));
    float timer = 0.0f;
    while (timer < duration) {
        const float share = timer / duration;
        WriteFloat(kAngle, kWobbleAngle * (1.0f - share) * std::sin(share * kWobbleSwings * 2.0f * 3.14159265f));
        co_await engine::NextFrame{};
        timer += scene().time().deltaTime();
    }
    WriteFloat(kAngle, 0.0f);
}

}  // namespace game
