// Drives the jelly body's shader through three material parameters: the merge wave sweeps
// "_Offset".y from 1 towards -1, and the move tilt leans the body about "_RotationAxis" by
// "_Angle" and springs it back. Every value goes into the body renderer's own material copy, so
// one block's wobble never shows on another.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/MeshRenderer.h"
#include "engine/task/Task.h"

namespace game {

class JellyController : public engine::Component {
public:
    // The jelly body's renderer.
    engine::Ref<engine::MeshRenderer> renderer;
    // Kept on the template for the shader artists; no animation samples it.
    engine::AnimationCurve mergeCurve;
    // Shape of the lean over normalised time.
    engine::AnimationCurve boundCurve;

    // Starts the merge wave and returns at once; power does not change the wave.
    void PlayMergeAnimation(float duration, float power);
    engine::Task MergeAnimationEnumerator(float duration);

    // The lean ramp: writes the axis once, then power x boundCurve over duration seconds.
    engine::Task MovementAnimationBound(float power, engine::Vec3 axis, float duration);
    // Starts the whole move tilt (lean, hold for three quarters of duration, spring back) and
    // returns at once.
    void MoveToMerge(engine::Vec3 rotationAxis, float duration);
    engine::Task MoveToMergeEnumerator(engine::Vec3 rotationAxis, float duration);

    // Holds the body at a lean of angle about the axis now; an angle of 0 stands it upright. For
    // a caller that drives a slow sway frame by frame (the hint).
    void Lean(engine::Vec3 rotationAxis, float angle);

    // A small side-to-side shake that dies away over duration seconds: the block heard the tap
    // but has nothing to merge with. Starts over if it is already shaking.
    void Wobble(float duration);
    engine::Task WobbleEnumerator(float duration);
    bool IsWobbling() const { return _wobble.IsRunning(); }

private:
    engine::TaskHandle _wobble;
    void WriteFloat(const char* name, float value);
    void WriteVector(const char* name, engine::Vec4 value);
};

}  // namespace game
