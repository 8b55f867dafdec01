// The math helpers against their formulas, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "game/util/MathHelper.h"
#include "extras/util/Vector3Extensions.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::MathHelper;
using game::Vector3Extensions;

// Feeds fixed inputs to the math helpers and compares the results with expected literals. In the
// table tests a row already holds a finished result, because the helper runs while the array is
// being built; the loop afterwards only compares and names the row that failed. Two tests need an
// engine scene instead: one because the helper reads the frame's delta time, the other because it
// searches among transforms. No state passes from one test to the next.
constexpr float kPi = 3.14159265f;

// Checks each axis on its own, so a failure shows which component is off and `what` tells which
// table row it came from.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The z angle of a rotation about z, in degrees within [0, 360).
float ZAngle(engine::Quat q) {
    // Turning the x axis and measuring where it lands gives one answer for q and -q, which are the
    // same rotation. atan2 yields -180 to 180, so a quarter turn backwards reads -90 and is
    // normalised to 270. The result only makes sense for rotations about z.
    const Vec3 x = q * Vec3(1.0f, 0.0f, 0.0f);
    return MathHelper::NormalizeAngle(std::atan2(x.y, x.x) * MathHelper::Rad2Deg);
}

// glm::angleAxis takes radians, hence the conversion. Positive degrees turn x towards y.
engine::Quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f)); }

TEST(MathHelper, ScalarFormulas) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Some rows by hand: Remap of 1.5 from 0..1 to 1..-1 is 1 + 1.5 * -2 = -2. ClampAngle of 200
    // is the same direction as -160, is held at -45, and comes back in the input's own turn as
    // 315. RoundAngle of 67.5 is 1.5 steps of 45, and the tie goes up to 90.
    const Case cases[] = {
        {"Remap middle", MathHelper::Remap(0.5f, 0.0f, 1.0f, 1.0f, -1.0f), 0.0f},
        {"Remap is not clamped", MathHelper::Remap(1.5f, 0.0f, 1.0f, 1.0f, -1.0f), -2.0f},
        {"Remap quarter", MathHelper::Remap(0.25f, 0.0f, 1.0f, 1.0f, -1.0f), 0.5f},
        {"Remap other ranges", MathHelper::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f},
        {"AngleBetween straight down", MathHelper::AngleBetween({0, 0}, {0, -1}), -90.0f},
        {"AngleBetween same point", MathHelper::AngleBetween({0, 0}, {0, 0}), 0.0f},
        {"AngleBetween up right", MathHelper::AngleBetween({0, 0}, {1, 1}), 45.0f},
        {"AngleBetween to the left", MathHelper::AngleBetween({1, 1}, {0, 1}), 180.0f},
        {"AngleBetween down left", MathHelper::AngleBetween({0, 0}, {-1, -1}), -135.0f},
        {"AngleBetween3D size in x-y, sign from z", MathHelper::AngleBetween3D({0, 0, 0}, {0, 1, -1}), -90.0f},
        {"AngleBetween3D ignores z for the size", MathHelper::AngleBetween3D({0, 0, 0}, {1, 0, 5}), 0.0f},
        {"AngleOnCircle", MathHelper::AngleOnCircle({0, 0}, {0, 2}), kPi / 2},
        {"AngleOnCircle3D uses x and z", MathHelper::AngleOnCircle3D({1, 0, 1}, {1, 5, 0}), -kPi / 2},
        {"NormalizeAngle negative", MathHelper::NormalizeAngle(-30.0f), 330.0f},
        {"NormalizeAngle whole turns", MathHelper::NormalizeAngle(720.0f), 0.0f},
        {"NormalizeAngle over a turn", MathHelper::NormalizeAngle(370.0f), 10.0f},
        {"ClampAngle inside, a turn up", MathHelper::ClampAngle(350.0f, -45.0f, 45.0f), 350.0f},
        {"ClampAngle to the lower bound a turn up", MathHelper::ClampAngle(200.0f, -45.0f, 45.0f), 315.0f},
        {"ClampAngle to the upper bound", MathHelper::ClampAngle(170.0f, -45.0f, 45.0f), 45.0f},
        {"ClampAngle to the lower bound", MathHelper::ClampAngle(-170.0f, -45.0f, 45.0f), -45.0f},
        {"ClampAngle inside", MathHelper::ClampAngle(400.0f, -45.0f, 45.0f), 400.0f},
        {"RoundAngle down", MathHelper::RoundAngle(50.0f, 45.0f), 45.0f},
        {"RoundAngle up", MathHelper::RoundAngle(80.0f, 45.0f), 90.0f},
        {"RoundAngle tie goes up", MathHelper::RoundAngle(22.5f, 45.0f), 45.0f},
        {"RoundAngle tie goes up again", MathHelper::RoundAngle(67.5f, 45.0f), 90.0f},
        {"RoundAngle without a precision", MathHelper::RoundAngle(50.0f, 0.0f), 50.0f},
        {"RoundRotation2D of 50", ZAngle(MathHelper::RoundRotation2D(AboutZ(50.0f), 45.0f)), 45.0f},
        {"RoundRotation2D of 80", ZAngle(MathHelper::RoundRotation2D(AboutZ(80.0f), 45.0f)), 90.0f},
        {"RoundRotation2D of -100 reads 260", ZAngle(MathHelper::RoundRotation2D(AboutZ(-100.0f), 45.0f)), 270.0f},
    };
    // Floats near 400 are about 3e-5 apart, so the 1e-5 used for vectors would demand an exact
    // match from the larger angles here.
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
}

TEST(MathHelper, VectorFormulas) {
    struct Case {
        const char* what;
        Vec3 actual;
        Vec3 expected;
    };
    // MoveInCircle takes centre, radius, start angle, angular speed, clockwise flag and time. A
    // quarter turn of radius 2 around (1, 2) gives (1, 2 + 2), or (1, 2 - 2) clockwise, and z is
    // dropped to 0. RotateByAngle turns the x-z part (0, 2) by a quarter and returns it with
    // length 1, giving (-1, 0, 0).
    const Case cases[] = {
        {"DirectionTo", MathHelper::DirectionTo({0, 0, 0}, {3, 4, 0}), {0.6f, 0.8f, 0.0f}},
        {"DirectionTo the same point has no direction", MathHelper::DirectionTo({1, 1, 1}, {1, 1, 1}), {0, 0, 0}},
        {"PerpendicularVector2D left", MathHelper::PerpendicularVector2D({1, 2, 3}, true), {2, -1, 0}},
        {"PerpendicularVector2D right", MathHelper::PerpendicularVector2D({1, 2, 3}, false), {-2, 1, 0}},
        {"RotateDirectionByAngle about z", MathHelper::RotateDirectionByAngle({1, 0, 0}, 90.0f), {0, 1, 0}},
        {"LookAt2D", MathHelper::LookAt2D({0, 0, 0}, {1, 0, 0}) * Vec3(1, 0, 0), {0, 1, 0}},
        {"MoveInCircle", MathHelper::MoveInCircle({1, 2, 3}, 2.0f, 0.0f, kPi / 2, false, 1.0f), {1, 4, 0}},
        {"MoveInCircle clockwise", MathHelper::MoveInCircle({1, 2, 3}, 2.0f, 0.0f, kPi / 2, true, 1.0f), {1, 0, 0}},
        {"MoveInCircleByAngle3D", MathHelper::MoveInCircleByAngle3D({1, 7, 1}, kPi / 4, kPi / 4), {1, 0, 2}},
        {"PointOnCircle", MathHelper::PointOnCircle({1, 1, 1}, 0.0f), {2, 1, 0}},
        {"PointOnCircle3D", MathHelper::PointOnCircle3D({1, 1, 1}, kPi / 2), {1, 0, 2}},
        {"RotateByAngle drops length and y", MathHelper::RotateByAngle({0, 5, 2}, kPi / 2), {-1, 0, 0}},
    };
    for (const Case& c : cases) ExpectNear(c.actual, c.expected, c.what);
}

TEST(MathHelper, MoveInCircleUsesTheFramesScaledDeltaTime) {
    engine::Scene scene;
    // The scale has to be set before the step, since the step is what fixes the frame's delta:
    // 0.25 * 2 = 0.5.
    scene.time().SetTimeScale(2.0f);
    scene.Step(0.25);  // half a second of game time
    // Without the time argument the helper uses the frame's delta. Half a second at a speed of pi
    // is an angle of pi / 2, which is (0, 1, 0) on the unit circle.
    ExpectNear(MathHelper::MoveInCircle({0, 0, 0}, 1.0f, 0.0f, kPi, false), {0, 1, 0}, "a quarter turn");
}

TEST(MathHelper, GetClosestKeepsTheFirstOfEqualDistancesAndHonoursTheLimit) {
    engine::Scene scene;
    auto& a = scene.CreateObject("a").transform();
    auto& b = scene.CreateObject("b").transform();
    auto& c = scene.CreateObject("c").transform();
    a.SetPosition({2, 0, 0});
    b.SetPosition({-2, 0, 0});
    c.SetPosition({0, 0, 3});
    // The farthest object stands first, so a helper that merely returned the first entry would
    // fail. Distances from the origin are 3, 2 and 2.
    std::vector<engine::Transform*> all{&c, &a, &b};
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, all, 100.0f), &a) << "a and b tie; a comes first";
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, all, 0.0f), nullptr);
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, all, 2.0f), nullptr) << "strictly nearer than the limit";
    // From z = 2.5, c is 0.5 away while a and b are about 3.2 away.
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 2.5f}, all, 100.0f), &c);
    // A null entry is skipped rather than ending the search.
    std::vector<engine::Transform*> withGap{nullptr, &b};
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, withGap, 100.0f), &b);

    const std::vector<Vec3> points{{5, 0, 0}, {1, 0, 0}, {-1, 0, 0}};
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, points), Vec3(1, 0, 0));
    const float inf = std::numeric_limits<float>::infinity();
    // An empty list yields negative infinity on every axis, a value no finite point can equal, so
    // callers can tell it from a real hit.
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, std::vector<Vec3>{}), Vec3(-inf, -inf, -inf));
}

TEST(Vector3Extensions, RoundsHalvesToEvenAndHoldsThePreviousCell) {
    struct Case {
        const char* what;
        glm::ivec3 actual;
        glm::ivec3 expected;
    };
    // With a margin of 0.2 a coordinate leaves its previous cell only well past the halfway point:
    // 1.6 is 0.6 from cell 1 and stays, 1.8 is 0.8 away and moves to 2. The margin covers x and z
    // but not y, where 2.5 goes to the even 2.
    const Case cases[] = {
        {"halves to even", Vector3Extensions::RoundVector3ToInt({2.5f, 3.5f, -2.5f}), {2, 4, -2}},
        {"nearest", Vector3Extensions::RoundVector3ToInt({0.49f, -0.51f, 1.6f}), {0, -1, 2}},
        {"held on the previous cell",
         Vector3Extensions::RoundVector3ToIntWithMinOffset({1.6f, 0, 0}, {1, 0, 0}, 0.2f), {1, 0, 0}},
        {"past the margin",
         Vector3Extensions::RoundVector3ToIntWithMinOffset({1.8f, 0, 0}, {1, 0, 0}, 0.2f), {2, 0, 0}},
        {"held going down, y rounds plainly",
         Vector3Extensions::RoundVector3ToIntWithMinOffset({0.4f, 2.5f, 3.6f}, {1, 0, 3}, 0.2f), {1, 2, 3}},
        {"near the cell, no offset",
         Vector3Extensions::RoundVector3ToIntWithMinOffset({1.4f, 0, -0.4f}, {1, 0, 0}, 0.2f), {1, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

}  // namespace
