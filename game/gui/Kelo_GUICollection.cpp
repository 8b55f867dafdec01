// Scheduling and flying the copies. Scheduling delays run in real time; the flights run on the
// tween service's default clock. Every callback checks that the collection still exists.
#include "game/gui/Kelo_GUICollection.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {
// Flies copies of a UI template to a target and reports when the last one lands. The public calls
// turn both ends into positions on the holder panel, then schedule one delayed call per copy and
// raise _animsInProgress for each. A delayed call makes its copy and starts the tweens, and the
// landing goes through FinishCopy(), which lowers the counter and runs the callback at zero. The
// counter and TemplateCount are shared by all batches, so overlapping batches count as one.
engine::Vec2 CentreOffset(const engine::RectTransform& rt) {
    const engine::Rect r = rt.rect();
    return {r.width * 0.5f + r.x, r.height * 0.5f + r.y};
}
}  // namespace

// The scene may have no main camera yet; WorldToUIPosition() looks again if this comes up empty.
void Kelo_GUICollection::Awake() { camera = engine::Ref<engine::Camera>(engine::Camera::main(scene())); }

// Goes through screen space: the centre of from becomes a screen point, then a local point of to,
// then an anchored position.
engine::Vec2 Kelo_GUICollection::SwitchToRectTransform(const engine::RectTransform& from,
                                                        const engine::RectTransform& to) {
    // The pivot need not be the centre. A 100 wide rectangle with its pivot on the left edge has x
    // = 0, so its centre lies 50 further right; with a central pivot x is -50 and the offset is 0.
    const engine::Vec2 screenPoint = from.pivotScreenPoint() + CentreOffset(from);
    const engine::Vec2 localPoint =
        engine::ScreenPointToLocalPointInRectangle(to, screenPoint).value_or(engine::Vec2(0.0f));
    // For a holder with a central pivot and a zero anchored position, both corrections vanish and
    // the local point is the answer.
    return to.anchoredPosition + localPoint - CentreOffset(to);
}

// Without a holder the result is zero, and MakeCopy() later reports the missing panel.
engine::Vec2 Kelo_GUICollection::GetRectTransformPositionOnHolderPanel(const engine::RectTransform& rt) const {
    const engine::RectTransform* holder = HolderPanel.get();
    return holder ? SwitchToRectTransform(rt, *holder) : engine::Vec2(0.0f);
}

engine::Vec2 Kelo_GUICollection::WorldToUIPosition(engine::Vec3 world) {
    // A camera made after this component is found at first use.
    if (!camera) camera = engine::Ref<engine::Camera>(engine::Camera::main(scene()));
    const engine::Camera* eye = camera.get();
    // With no camera the flight still goes ahead, starting from the centre of the display.
    if (!eye) {
        engine::Log::Error("Kelo_GUICollection: no camera to place a world point on the UI");
        return engine::Vec2(0.0f);
    }
    const engine::Vec3 screen = eye->WorldToScreenPoint(world);
    const engine::Display& display = scene().display();
    // Moves the origin from the corner of the display to its centre, to match the holder's centred
    // anchors. On a 1080 by 1920 display, screen point (540, 1440) becomes (0, 480).
    return {screen.x - display.width() * 0.5f, screen.y - display.height() * 0.5f};
}

// The burst: all copies wait the same delay and differ only in where they start. A count below 1
// schedules nothing, so the callback is not called for it.
void Kelo_GUICollection::AddTemplateOnScreenPositionWithDelay(engine::TemplatePtr uiTemplate, Callback callbackAction,
                                                              engine::Vec2 fromScreenPos, engine::Vec2 toScreenPos,
                                                              float delay, std::int32_t uiTemplateCount) {
    TemplateCount = uiTemplateCount;
    if (uiTemplateCount < 1) return;
    // Ten copies scatter within a radius of 100, eleven within 150.
    const float radius = uiTemplateCount >= kLargeBatch ? kLargeScatterRadius : kSmallScatterRadius;
    engine::TweenService& tweens = engine::TweensOf(scene());
    const engine::Ref<Kelo_GUICollection> self(*this);
    for (std::int32_t i = 0; i < uiTemplateCount; ++i) {
        // Counted when scheduled, not when launched, so an early landing cannot bring the counter
        // to zero while other copies still wait.
        ++_animsInProgress;
        engine::Vec2 start = fromScreenPos;
        // The first copy starts exactly at the source; only the others are scattered.
        if (i > 0) {
            const engine::Vec3 u = engine::Random::Shared().InsideUnitSphere();
            // Dropping one axis of a point in the unit sphere leaves a point in a flat disc, so no
            // start lies further than radius from the source.
            start += radius * engine::Vec2(u.x, u.z);
        }
        tweens
            .DelayedCall(
                delay,
                [self, uiTemplate, callbackAction, start, toScreenPos] {
                    // The call may fire after the collection is gone, so it goes through the
                    // reference and not through a captured this.
                    if (Kelo_GUICollection* me = self.get())
                        me->AddTemplateOnScreenPosition(uiTemplate, callbackAction, start, toScreenPos);
                },
                true)
            .SetName("fly burst")
            .SetTarget(lifeToken());
    }
}

// Both ends are fixed now, before the delay. If the target moves while the copies wait or fly,
// they still land at the old place.
void Kelo_GUICollection::AddTemplateOnWorldPositionWithDelay(engine::TemplatePtr uiTemplate, Callback callbackAction,
                                                             engine::Vec3 fromWordlPos,
                                                             const engine::RectTransform& toRT, float delay,
                                                             std::int32_t uiTemplateCount) {
    const engine::Vec2 from = WorldToUIPosition(fromWordlPos);
    const engine::Vec2 to = GetRectTransformPositionOnHolderPanel(toRT);
    AddTemplateOnScreenPositionWithDelay(std::move(uiTemplate), std::move(callbackAction), from, to, delay,
                                         uiTemplateCount);
}

// Same burst with a UI rectangle as the source; both ends go through the same conversion, so they
// share the holder's space.
void Kelo_GUICollection::AddTemplateOnRectTransformPositionWithDelay(engine::TemplatePtr uiTemplate,
                                                                     Callback callbackAction,
                                                                     const engine::RectTransform& fromRT,
                                                                     const engine::RectTransform& toRT, float delay,
                                                                     std::int32_t starsCount) {
    const engine::Vec2 to = GetRectTransformPositionOnHolderPanel(toRT);
    const engine::Vec2 from = GetRectTransformPositionOnHolderPanel(fromRT);
    AddTemplateOnScreenPositionWithDelay(std::move(uiTemplate), std::move(callbackAction), from, to, delay,
                                         starsCount);
}

// Here delay is the gap between copies, not a wait before the first. With 0.1 the copies set off
// at 0, 0.1 and 0.2 seconds, all from the same point.
void Kelo_GUICollection::AddTemplateInSeriesOnWorldPositionWithDelay(engine::TemplatePtr uiTemplate,
                                                                     Callback callbackAction,
                                                                     engine::Vec3 fromWordlPos,
                                                                     const engine::RectTransform& toRT, float delay,
                                                                     std::int32_t uiTemplateCount) {
    const engine::Vec2 from = WorldToUIPosition(fromWordlPos);
    const engine::Vec2 to = GetRectTransformPositionOnHolderPanel(toRT);
    TemplateCount = uiTemplateCount;
    engine::TweenService& tweens = engine::TweensOf(scene());
    const engine::Ref<Kelo_GUICollection> self(*this);
    for (std::int32_t i = 0; i < uiTemplateCount; ++i) {
        // The whole series is counted up front, so the callback waits for the last copy even when
        // the gaps are longer than a flight.
        ++_animsInProgress;
        tweens
            .DelayedCall(
                static_cast<float>(i) * delay,
                [self, uiTemplate, callbackAction, from, to] {
                    if (Kelo_GUICollection* me = self.get())
                        me->AddSingleTemplateOnScreenPosition(uiTemplate, callbackAction, from, to);
                },
                true)
            .SetName("fly series")
            .SetTarget(lifeToken());
    }
}

// Checks the template and the holder before anything is created, so a failure there leaves nothing
// to clean up.
engine::RectTransform* Kelo_GUICollection::MakeCopy(const engine::TemplatePtr& uiTemplate, engine::Vec2 from) {
    engine::RectTransform* holder = HolderPanel.get();
    if (!uiTemplate || !holder) {
        engine::Log::Error("Kelo_GUICollection: a flight needs a template and a holder panel");
        return nullptr;
    }
    engine::GameObject& copy = scene().Instantiate(*uiTemplate, &holder->transform());
    auto* rt = copy.GetComponent<engine::RectTransform>();
    if (!rt) {
        engine::Log::Error("Kelo_GUICollection: template " + uiTemplate->name + " has no rect transform");
        // The copy already exists under the holder at this point, so it is destroyed before giving
        // up.
        scene().Destroy(copy);
        return nullptr;
    }
    rt->anchoredPosition = from;
    return rt;
}

// Two stages: a short hop straight up, then the flight with the shrink alongside. With the default
// times a copy lands 1 second after it appears.
void Kelo_GUICollection::AddTemplateOnScreenPosition(const engine::TemplatePtr& uiTemplate,
                                                     const Callback& callbackAction, engine::Vec2 fromScreenPos,
                                                     engine::Vec2 toScreenPos) {
    engine::RectTransform* rt = MakeCopy(uiTemplate, fromScreenPos);
    if (!rt) {
        // A copy that could not be made still counts as finished; otherwise the counter would
        // never reach zero and the callback would not run.
        FinishCopy(nullptr, callbackAction);
        return;
    }
    const engine::Ref<Kelo_GUICollection> self(*this);
    const engine::Ref<engine::RectTransform> copy(*rt);
    // Taken at launch, so changing the field during the hop does not affect this copy.
    const float flightTime = StarToPanelAnimTime;
    engine::AnchorMove(*rt, fromScreenPos + engine::Vec2(0.0f, kHopHeight), StarPunchScaleAnimTime)
        .SetName("fly hop")
        .OnComplete([self, copy, callbackAction, toScreenPos, flightTime] {
            engine::RectTransform* flying = copy.get();
            if (!flying) return;
            // Shares its time and ease with the move below, so the copy reaches its landing size
            // just as it arrives. Only the move reports completion, so the landing is counted
            // once.
            engine::Resize(*flying, kLandingSize, flightTime).SetEase(engine::Ease::InQuart).SetName("fly shrink");
            engine::AnchorMove(*flying, toScreenPos, flightTime)
                .SetEase(engine::Ease::InQuart)
                .SetName("fly")
                .OnComplete([self, copy, callbackAction] {
                    if (Kelo_GUICollection* me = self.get()) me->FinishCopy(copy.get(), callbackAction);
                });
        });
}

// The series flight has no hop. The copy is down to its landing size after 0.3 seconds and arrives
// after 0.4.
void Kelo_GUICollection::AddSingleTemplateOnScreenPosition(const engine::TemplatePtr& uiTemplate,
                                                           const Callback& callbackAction,
                                                           engine::Vec2 fromScreenPos, engine::Vec2 toScreenPos) {
    engine::RectTransform* rt = MakeCopy(uiTemplate, fromScreenPos);
    if (!rt) {
        FinishCopy(nullptr, callbackAction);
        return;
    }
    const engine::Ref<Kelo_GUICollection> self(*this);
    const engine::Ref<engine::RectTransform> copy(*rt);
    engine::Resize(*rt, kLandingSize, kSeriesSizeTime).SetEase(engine::Ease::InQuart).SetName("fly shrink");
    engine::AnchorMove(*rt, toScreenPos, kSeriesMoveTime)
        .SetEase(engine::Ease::InQuart)
        .SetName("fly")
        .OnComplete([self, copy, callbackAction] {
            if (Kelo_GUICollection* me = self.get()) me->FinishCopy(copy.get(), callbackAction);
        });
}

// The counter drops before the test, so the last landing sees zero. If a batch of 5 starts while a
// batch of 3 is in the air, only the callback of the final landing runs, and it receives 5.
void Kelo_GUICollection::FinishCopy(engine::RectTransform* copy, const Callback& callbackAction) {
    --_animsInProgress;
    if (_animsInProgress == 0 && callbackAction) callbackAction(TemplateCount);
    // copy is null when none was made or it has already gone. The short delay keeps the object
    // alive through the callback.
    if (copy) scene().Destroy(copy->gameObject(), kRemovalDelay);
}

}  // namespace game
