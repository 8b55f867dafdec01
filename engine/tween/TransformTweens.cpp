// Transform tweens over the service's generic value tween.
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"

namespace engine {

namespace {

// The service belongs to the scene of the transform's object, so the transform must already be in
// a scene when a tween is made.
TweenService& ServiceOf(Transform& t) { return t.gameObject().scene().System<TweenService>(); }

// One world axis; the other two keep whatever they hold at each update.
Tween MoveAxis(Transform& target, int axis, float to, float duration) {
    Transform* t = &target;
    // The getter is read when the tween starts, after its delay, so a move placed later in a
    // sequence sets out from where the earlier one left the transform.
    return ServiceOf(target).To<float>([t, axis] { return t->position()[axis]; },
                                       [t, axis](float v) {
                                           // Reading the position afresh lets MoveX and MoveY run
                                           // together on one target; a position captured at the
                                           // start would make each undo the other's axis.
                                           Vec3 p = t->position();
                                           p[axis] = v;
                                           // With the default ease, a move from x 0 to 4 is at 1 -
                                           // 0.5 * 0.5 = 0.75 of the way at half time, so this
                                           // writes x 3.
                                           t->SetPosition(p);
                                       },
                                       to, duration, target.lifeToken());
}

Tween LocalMoveAxis(Transform& target, int axis, float to, float duration) {
    Transform* t = &target;
    // Same scheme as MoveAxis, but start, end and updates are all local values, so the move is
    // relative to the parent and travels with it.
    return ServiceOf(target).To<float>([t, axis] { return t->localPosition()[axis]; },
                                       [t, axis](float v) {
                                           Vec3 p = t->localPosition();
                                           p[axis] = v;
                                           t->SetLocalPosition(p);
                                       },
                                       to, duration, target.lifeToken());
}

}  // namespace

Tween Move(Transform& target, Vec3 to, float duration) {
    Transform* t = &target;
    // Writes all three axes on every update, so a single-axis tween running on the same transform
    // is overwritten whenever this one steps after it. The life token ends the tween with its
    // target, which keeps the captured pointer from being used afterwards.
    return ServiceOf(target).To<Vec3>([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to,
                                      duration, target.lifeToken());
}
Tween MoveX(Transform& target, float to, float duration) { return MoveAxis(target, 0, to, duration); }
Tween MoveY(Transform& target, float to, float duration) { return MoveAxis(target, 1, to, duration); }
Tween MoveZ(Transform& target, float to, float duration) { return MoveAxis(target, 2, to, duration); }

Tween LocalMove(Transform& target, Vec3 to, float duration) {
    Transform* t = &target;
    // Here too the whole vector is written, so combine LocalMoveX, LocalMoveY and LocalMoveZ
    // instead when the axes need separate timing.
    return ServiceOf(target).To<Vec3>([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); },
                                      to, duration, target.lifeToken());
}
Tween LocalMoveX(Transform& target, float to, float duration) { return LocalMoveAxis(target, 0, to, duration); }
Tween LocalMoveY(Transform& target, float to, float duration) { return LocalMoveAxis(target, 1, to, duration); }
Tween LocalMoveZ(Transform& target, float to, float duration) { return LocalMoveAxis(target, 2, to, duration); }

Tween ScaleX(Transform& target, float to, float duration) {
    Transform* t = &target;
    // The end value is an absolute scale, not a factor: from 2 to 3 ends at 3. The setter rereads
    // y and z, so changes made to them meanwhile survive.
    return ServiceOf(target).To<float>([t] { return t->localScale().x; },
                                       [t](float v) {
                                           Vec3 s = t->localScale();
                                           s.x = v;
                                           t->SetLocalScale(s);
                                       },
                                       to, duration, target.lifeToken());
}

}  // namespace engine
