// Curve evaluation: Hermite segments between keys, held values outside them.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// Evaluates curves at chosen times and compares them with values worked out by hand. A key is
// written as time, value, incoming tangent and outgoing tangent; the outgoing tangent of one key
// and the incoming one of the next shape the segment between them. Each row of the table carries
// its own curve, and its label is printed when it fails.
struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesTheHermiteFormBetweenKeys) {
    // In the Hermite sum an infinite tangent would give no finite value, so such a segment holds
    // its first key's value instead: still 1 at time 0.9.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve rise{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // At time 0.5 the span is 2 and s is 0.25, so the tangent weights are 0.140625 and -0.046875
    // and the result is 0.5625 - 0.1875 = 0.375.
    const AnimationCurve steep{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f, 0.0f}};
    const AnimationCurve threeKeys{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {3.0f, -1.0f, 0.0f, 0.0f}};
    const CurveCase cases[] = {
        {"empty curve", AnimationCurve{}, 0.5f, 0.0f},
        {"single key before", AnimationCurve{{1.0f, 4.0f, 0.0f, 0.0f}}, 0.0f, 4.0f},
        {"single key after", AnimationCurve{{1.0f, 4.0f, 0.0f, 0.0f}}, 9.0f, 4.0f},
        {"flat ends, start", rise, 0.0f, 0.0f},
        {"flat ends, middle is smoothstep", rise, 0.5f, 0.5f},
        {"flat ends, quarter", rise, 0.25f, 0.15625f},  // 3s^2 - 2s^3
        {"flat ends, end", rise, 1.0f, 1.0f},
        {"clamped before", rise, -3.0f, 0.0f},
        {"clamped after", rise, 7.0f, 1.0f},
        // Tangents scale with the segment length: h10 * span * m0 + h11 * span * m1 at s = 0.5.
        {"tangents over a long segment cancel at the middle", steep, 1.0f, 0.0f},
        {"tangents, a quarter in", steep, 0.5f, 0.140625f * 2.0f * 2.0f - 0.046875f * 2.0f * 2.0f},
        {"linear helper", AnimationCurve::Linear(0.0f, 2.0f, 4.0f, 6.0f), 1.0f, 3.0f},
        {"second segment", threeKeys, 2.0f, 0.0f},
        {"exactly on a middle key", threeKeys, 1.0f, 1.0f},
        {"stepped by an infinite tangent", AnimationCurve{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}}, 0.9f, 1.0f},
        {"keys given out of order", AnimationCurve{{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}}, 0.5f, 0.5f},
        {"NaN time reads the first key", rise, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysAtTheSameTimeMakeAJump) {
    // The two keys at time 1 enclose a segment of no length, which cannot be divided by. Just
    // before it the curve nears 1, and exactly at it the later key's 5 applies.
    AnimationCurve jump{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 0.0f, 0.0f}, {2.0f, 5.0f, 0.0f, 0.0f}};
    EXPECT_NEAR(jump.Evaluate(0.999f), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(jump.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(jump.Evaluate(1.5f), 5.0f);
}

}  // namespace
