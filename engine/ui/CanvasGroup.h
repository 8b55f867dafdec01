// Opacity and input switches that apply to a whole UI subtree; nested groups combine.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

    // Whether the controls below react to input.
    bool interactable = true;
    // Whether the subtree catches pointer input at all; when false presses pass through it.
    bool blocksRaycasts = true;

    // What the enabled groups on object and its ancestors amount to: alphas multiply, and a
    // single false switch anywhere up the chain wins.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
