// Stateless float, vector and rotation helpers: a linear remap, angles between points, points
// on circles, nearest-point searches and angle normalisation. Angles are in degrees unless a
// helper says radians; everything is single precision.
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class MathHelper {
public:
    // Degrees per radian, in single precision.
    static constexpr float Rad2Deg = 57.29578f;

    // Maps value from [from1, to1] onto [from2, to2]; not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // The signed angle of vec2 - vec1 from the +x axis, in [-180, 180]; negative below vec1.
    static float AngleBetween(engine::Vec2 vec1, engine::Vec2 vec2);
    // The angle of vec2 - vec1 from +x measured in the x-y plane, negative when vec2 lies at a
    // smaller z than vec1.
    static float AngleBetween3D(engine::Vec3 vec1, engine::Vec3 vec2);
    // The unit vector from from to target; zero when the points coincide.
    static engine::Vec3 DirectionTo(engine::Vec3 from, engine::Vec3 target);
    static engine::Vec3 PerpendicularVector2D(engine::Vec3 vector, bool left);
    static engine::Vec3 RotateDirectionByAngle(engine::Vec3 direction, float angle);
    // The rotation about z that turns a 2D sprite from from towards target.
    static engine::Quat LookAt2D(engine::Vec3 from, engine::Vec3 target);

    // Radians.
    static float AngleOnCircle(engine::Vec2 circleCenter, engine::Vec2 pointOnCircle);
    static float AngleOnCircle3D(engine::Vec3 circleCenter, engine::Vec3 point);
    // One frame's step round a circle in the x-y plane, using the active scene's scaled delta time.
    static engine::Vec3 MoveInCircle(engine::Vec3 circleCenter, float radius, float angleOnCircle, float angularVelocity,
                                     bool clockWise);
    static engine::Vec3 MoveInCircle(engine::Vec3 circleCenter, float radius, float angleOnCircle, float angularVelocity,
                                     bool clockWise, float deltaTime);
    // Points on the unit circle round circleCenter (radians): in the x-z plane for the 3D forms.
    static engine::Vec3 MoveInCircleByAngle3D(engine::Vec3 circleCenter, float startAngle, float angle);
    static engine::Vec3 PointOnCircle(engine::Vec3 circleCenter, float angle);
    static engine::Vec3 PointOnCircle3D(engine::Vec3 circleCenter, float angle);
    // The x-z direction of vector turned by angle radians, as a unit vector with y = 0.
    static engine::Vec3 RotateByAngle(engine::Vec3 vector, float angle);

    // The transform nearest to referencePoint among those strictly nearer than maxDistance;
    // nullptr when none qualifies. Equal distances keep the earlier element; null elements are
    // skipped.
    static engine::Transform* GetClosest(engine::Vec3 referencePoint, std::span<engine::Transform* const> objects,
                                         float maxDistance);
    // The nearest point; (-inf, -inf, -inf) for no points.
    static engine::Vec3 GetClosest(engine::Vec3 referencePoint, std::span<const engine::Vec3> objects);

    // Degrees in [0, 360).
    static float NormalizeAngle(float eulerAngle);
    // Clamps angle to [min, max] taken in the turn of the circle nearest to angle.
    static float ClampAngle(float angle, float min, float max);
    // The rotation about z whose angle is the rotation's z angle rounded to a multiple of
    // anglePrecision; a tie goes up. A precision of 0 or below leaves the angle unrounded.
    static engine::Quat RoundRotation2D(engine::Quat rotation, float anglePrecision);
    // The rounding step of RoundRotation2D on an angle in degrees.
    static float RoundAngle(float angle, float anglePrecision);
};

}  // namespace game
