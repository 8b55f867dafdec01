// UI tweens over the tween service's generic value tween.
#include "engine/ui/UITweens.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
// Builds each tween from a getter and a setter that the tween service of the target's scene calls
// to read and write the component. The lambdas hold a plain pointer, which does not keep the
// component alive, so the target's life token is passed with them.
TweenService& ServiceOf(Component& c) { return c.scene().System<TweenService>(); }
}  // namespace

Tween AnchorMove(RectTransform& target, Vec2 to, float duration) {
    // Copied into both lambdas, because they are used after this function has returned.
    RectTransform* t = &target;
    return ServiceOf(target).To<Vec2>([t] { return t->anchoredPosition; }, [t](Vec2 v) { t->anchoredPosition = v; },
                                      to, duration, target.lifeToken());
}

Tween Resize(RectTransform& target, Vec2 to, float duration) {
    RectTransform* t = &target;
    return ServiceOf(target).To<Vec2>([t] { return t->sizeDelta; }, [t](Vec2 v) { t->sizeDelta = v; }, to, duration,
                                      target.lifeToken());
}

Tween Fade(CanvasGroup& target, float to, float duration) {
    CanvasGroup* g = &target;
    return ServiceOf(target).To<float>([g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, to, duration,
                                       target.lifeToken());
}

Tween SliderValueTo(Slider& target, float to, float duration) {
    Slider* s = &target;
    // Going through SetValue applies the slider's own limits: moving from 0 towards 2 on a slider
    // ending at 1, it stops at 1 before the tween is over.
    return ServiceOf(target).To<float>([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, duration,
                                       target.lifeToken());
}

}  // namespace engine
