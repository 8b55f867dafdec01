// Timing, callbacks, eases, sequences, delayed calls and target loss of the tween service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/WaitForTween.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Scene;
using engine::Sequence;
using engine::Tween;
using engine::TweenService;
using engine::Vec3;

// Runs tweens, sequences and delayed calls on a scene stepped by hand at 60 frames a second, and
// compares the frame numbers at which their callbacks fire. Watched attaches start and completion
// callbacks that write the current frame into a Calls record; the fixture's stepping helpers then
// move the clock. With this step half a second is 30 frames, which is where the expected numbers
// come from. A tween made before the first step is first updated in frame 1.
constexpr double kFrameStep = 1.0 / 60.0;

// Frame numbers at which callbacks ran.
struct Calls {
    // Lists and not single numbers, so that a callback fired twice shows up as a second entry.
    std::vector<std::int64_t> starts, completes;
};

struct TweenTest : ::testing::Test {
    Scene scene;
    // The scene must be declared before this reference and the object, as both are taken from it.
    TweenService& tweens = scene.System<TweenService>();
    GameObject& object = scene.CreateObject("target");

    std::int64_t frame() const { return scene.time().frameCount(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrameStep);
    }
    // Steps up to an absolute frame number, and does nothing if that frame has already been
    // reached.
    void FramesUntil(std::int64_t f) {
        while (frame() < f) scene.Step(kFrameStep);
    }
    // The callbacks keep a reference to calls, which therefore has to live as long as the tween
    // can still run.
    Tween Watched(Tween t, Calls& calls) {
        return t.OnStart([&] { calls.starts.push_back(frame()); }).OnComplete([&] {
            calls.completes.push_back(frame());
        });
    }
    float x() const { return object.transform().position().x; }
};

using FrameList = std::vector<std::int64_t>;

TEST_F(TweenTest, MovesOverItsDurationAndCallsEachCallbackOnce) {
    Calls calls;
    Watched(engine::MoveX(object.transform(), 1.0f, 0.5f).SetEase(Ease::Linear), calls);
    Frames(15);
    // Fifteen of 30 frames with a linear ease: half way.
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
    FramesUntil(29);
    EXPECT_TRUE(calls.completes.empty());
    // Goes on to frame 60, well past the end, to show that neither callback fires again.
    Frames(31);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_EQ(calls.starts, (FrameList{1}));
    EXPECT_EQ(calls.completes, (FrameList{30}));
    EXPECT_FALSE(scene.SystemsBusy());
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheTargetIsWhenTheDelayEnds) {
    Calls calls;
    // The delay of 0.25 s takes 15 frames and the move 30 more, so it starts in frame 15 and ends
    // in frame 45.
    Watched(engine::MoveX(object.transform(), 2.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f), calls);
    FramesUntil(10);
    // Moved during the delay: had the tween read its start value when it was made, it would begin
    // from 0 and not from 1.
    object.transform().SetPosition(Vec3{1.0f, 0.0f, 0.0f});
    FramesUntil(14);
    EXPECT_TRUE(calls.starts.empty());
    EXPECT_FLOAT_EQ(x(), 1.0f);
    Frames(1);
    EXPECT_EQ(calls.starts, (FrameList{15}));
    FramesUntil(30);
    // Half way between 1 and 2; from a start value of 0 it would be 1.0.
    EXPECT_NEAR(x(), 1.5f, 1e-4f);
    FramesUntil(60);
    EXPECT_EQ(calls.completes, (FrameList{45}));
    EXPECT_FLOAT_EQ(x(), 2.0f);
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesAlone) {
    // Three different values, so that a tween writing to the wrong axis or resetting one cannot go
    // unnoticed.
    object.transform().SetLocalPosition(Vec3{1.0f, 2.0f, 3.0f});
    engine::LocalMoveY(object.transform(), -2.5f, 0.1f);
    engine::MoveZ(object.transform(), 7.0f, 0.1f);
    engine::ScaleX(object.transform(), 0.1f, 0.1f);
    Frames(10);
    // The object has no parent, so the local move in y can be read back from the world position.
    EXPECT_EQ(object.transform().position(), (Vec3{1.0f, -2.5f, 7.0f}));
    EXPECT_EQ(object.transform().localScale(), (Vec3{0.1f, 1.0f, 1.0f}));
}

struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseShape : public ::testing::TestWithParam<EaseCase> {};

// Checks the ends, the middle and a hundred steps between them for each ease. The ends are
// compared exactly, because a tween must land on its target value and not merely near it.
TEST_P(EaseShape, StartsAtZeroEndsAtOneAndNeverGoesBack) {
    const EaseCase c = GetParam();
    EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
    float last = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        const float v = engine::Evaluate(c.ease, static_cast<float>(i) / 100.0f);
        EXPECT_GE(v, last);
        last = v;
    }
    // Times outside 0 to 1 are clamped, so a frame that overshoots the end cannot carry the value
    // past the target.
    EXPECT_EQ(engine::Evaluate(c.ease, -1.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(c.ease, 2.0f), 1.0f);
}

// The middle value tells the powers apart: 0.5 squared is 0.25, cubed 0.125, to the fourth 0.0625.
// The Out forms give one minus that, and the InOut forms meet at 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, EaseShape,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f},
                                           EaseCase{Ease::OutQuart, 0.9375f}, EaseCase{Ease::InOutQuart, 0.5f}));

TEST_F(TweenTest, TweensWithoutAnEaseUseTheDefault) {
    std::vector<float> values;
    tweens.Virtual(0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); });
    FramesUntil(30);
    EXPECT_NEAR(values.back(), engine::Evaluate(engine::kDefaultEase, 0.5f), 1e-4f);
    FramesUntil(70);
    // One second is 60 updates; the ten frames stepped after the end add none.
    EXPECT_EQ(values.size(), 60u) << "the virtual value is reported on every update";
    EXPECT_EQ(values.back(), 1.0f);
}

struct ClockCase {
    const char* name;
    float timeScale;
    bool ignoreTimeScale;
    std::int64_t completesAt;  // -1: not within 200 frames
};

class TweenClock : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClock, TweensAndDelayedCallsFollowTheirClock) {
    const ClockCase c = GetParam();
    scene.time().SetTimeScale(c.timeScale);
    // The tween and the delayed call are recorded apart but must end in the same frame.
    Calls tween, call;
    Watched(engine::MoveX(object.transform(), 1.0f, 0.5f).SetUpdate(c.ignoreTimeScale), tween);
    tweens.DelayedCall(0.5f, [&] { call.completes.push_back(frame()); }, c.ignoreTimeScale);
    Frames(200);
    // A case that never completes expects an empty list, not a list holding -1.
    const FrameList expected = c.completesAt < 0 ? FrameList{} : FrameList{c.completesAt};
    EXPECT_EQ(tween.completes, expected);
    EXPECT_EQ(call.completes, expected);
}

// At half scale game time needs 60 frames for the half second; ignoring the scale brings it back
// to 30. At zero scale only the tweens that ignore it finish.
INSTANTIATE_TEST_SUITE_P(Cases, TweenClock,
                         ::testing::Values(ClockCase{"game_time", 1.0f, false, 30},
                                           ClockCase{"half_scale", 0.5f, false, 60},
                                           ClockCase{"half_scale_ignored", 0.5f, true, 30},
                                           ClockCase{"zero_scale_stops_game_time", 0.0f, false, -1},
                                           ClockCase{"zero_scale_ignored", 0.0f, true, 30}),
                         [](const auto& param) { return std::string(param.param.name); });

// The joined tween lasts 15 frames and the first one 30, so the interval counts from frame 30, the
// longer of the two. With its 15 frames the last tween starts in frame 45 and ends in 75, together
// with the sequence.
TEST_F(TweenTest, SequenceJoinRunsAlongsideAndAppendFollowsTheLongest) {
    GameObject& other = scene.CreateObject("other");
    Calls a, b, c, seq;
    Sequence s = tweens.MakeSequence();
    s.Append(Watched(engine::MoveX(object.transform(), 1.0f, 0.5f), a))
        .Join(Watched(engine::MoveX(other.transform(), 1.0f, 0.25f), b))
        .AppendInterval(0.25f)
        .Append(Watched(engine::MoveY(object.transform(), 1.0f, 0.5f), c))
        .OnComplete([&] { seq.completes.push_back(frame()); });
    Frames(100);
    EXPECT_EQ(a.starts, (FrameList{1}));
    EXPECT_EQ(b.starts, (FrameList{1}));
    EXPECT_EQ(b.completes, (FrameList{15}));
    EXPECT_EQ(a.completes, (FrameList{30}));
    EXPECT_EQ(c.starts, (FrameList{45}));
    EXPECT_EQ(c.completes, (FrameList{75}));
    EXPECT_EQ(seq.completes, (FrameList{75}));
    EXPECT_FALSE(scene.SystemsBusy());
}

TEST_F(TweenTest, SequenceEaseBendsTheWholeTimeLineAndDelayShiftsIt) {
    std::vector<float> values;
    Calls seq;
    Sequence s = tweens.MakeSequence();
    // The inner tween is linear, so any bend in the reported values comes from the ease of the
    // sequence.
    s.Append(tweens.Virtual(0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad)
        .SetDelay(0.5f)
        .OnComplete([&] { seq.completes.push_back(frame()); });
    FramesUntil(29);
    EXPECT_TRUE(values.empty());
    FramesUntil(30);
    ASSERT_EQ(values.size(), 1u);
    // The delay ends exactly in frame 30, and the first update there is still at time zero.
    EXPECT_NEAR(values[0], 0.0f, 1e-6f);
    FramesUntil(60);
    // Half of the one-second time line has passed; squared by InQuad this is 0.25.
    EXPECT_NEAR(values.back(), 0.25f, 1e-4f);
    FramesUntil(100);
    EXPECT_EQ(values.back(), 1.0f);
    // Thirty frames of delay and 60 of running.
    EXPECT_EQ(seq.completes, (FrameList{90}));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    Calls tween, seq;
    Watched(engine::MoveX(object.transform(), 1.0f, 0.5f), tween);
    GameObject& link = scene.CreateObject("link");
    Sequence s = tweens.MakeSequence();
    // Both parts of the sequence act on the object that is about to go, so nothing is left for it
    // to animate.
    s.Append(engine::Move(link.transform(), Vec3{1.0f}, 0.5f)).Join(engine::ScaleX(link.transform(), 0.0f, 0.5f));
    s.OnComplete([&] { seq.completes.push_back(frame()); });
    Frames(10);
    scene.Destroy(object);
    scene.Destroy(link);
    Frames(60);
    // Losing the target is not a completion: the callbacks stay silent, yet the service must let
    // go of the work.
    EXPECT_TRUE(tween.completes.empty());
    EXPECT_TRUE(seq.completes.empty());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(scene.SystemsBusy());
}

TEST_F(TweenTest, VirtualTweenWithoutTargetRunsOnAndDelayedCallCanBeTiedToOne) {
    int calls = 0;
    tweens.DelayedCall(0.1f, [&] { ++calls; });
    // The life token ties the call to the object. The step of 100 makes it plain in the total
    // which of the two calls ran.
    tweens.DelayedCall(0.1f, [&] { calls += 100; }).SetTarget(object.lifeToken());
    scene.DestroyImmediate(object);
    Frames(10);
    // The target was gone before the delay ended, so only the untied call counted; both would give
    // 101.
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillEndsWithoutCallbacksUnlessAskedToComplete) {
    Calls killed, completed;
    GameObject& other = scene.CreateObject("other");
    Tween a = Watched(engine::MoveX(object.transform(), 1.0f, 1.0f), killed);
    Tween b = Watched(engine::MoveX(other.transform(), 3.0f, 1.0f), completed);
    Frames(5);
    a.Kill();
    // With true the tween jumps to its end value and its completion callback runs inside this
    // call, hence frame 5 below, with no further step.
    b.Kill(true);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(other.transform().position().x, 3.0f);
    EXPECT_EQ(completed.completes, (FrameList{5}));
    Frames(100);
    EXPECT_TRUE(killed.completes.empty());
    // The later frames must not complete the tween a second time.
    EXPECT_EQ(completed.completes.size(), 1u);
    // Finished handles are safe to use.
    a.Kill(true);
    // The handle accepts the calls but they have no effect: a callback that did fire would fail
    // the test.
    b.SetDelay(1.0f).OnComplete([] { FAIL(); });
    EXPECT_FALSE(scene.SystemsBusy());
}

TEST_F(TweenTest, RunningTweenCannotJoinASequence) {
    engine::Log::Capture capture;
    Tween running = engine::MoveX(object.transform(), 1.0f, 1.0f);
    // One step is enough to make the tween a running one, which a sequence must refuse.
    Frames(1);
    Sequence s = tweens.MakeSequence();
    s.Append(running);
    EXPECT_TRUE(capture.ContainsError("Tween not added to the sequence"));
    // Past the 60 frames of the tween, so that it has time to finish outside the sequence.
    Frames(70);
    EXPECT_FLOAT_EQ(x(), 1.0f) << "the tween keeps running on its own";
}

TEST_F(TweenTest, TweenMadeByACallbackWaitsForTheNextFrame) {
    std::vector<std::int64_t> updates;
    // Even with no delay the call fires in the first step and not at once. The tween it makes gets
    // its first update in frame 2, as the update under way must not pick up new entries.
    tweens.DelayedCall(0.0f, [&] {
        tweens.Virtual(0.0f, 1.0f, 1.0f, [&](float) { updates.push_back(frame()); });
    });
    Frames(3);
    EXPECT_EQ(updates, (FrameList{2, 3}));
}

engine::Task AwaitTween(std::vector<std::int64_t>* resumed, Scene* scene, Tween tween) {
    co_await engine::WaitForTween(tween);
    resumed->push_back(scene->time().frameCount());
}

// Exists only because a task has to be started on a component.
struct TweenOwner : engine::Component {};

TEST_F(TweenTest, TaskWaitsForATweenAndGoesOnInTheNextTaskStep) {
    TweenOwner& owner = object.AddComponent<TweenOwner>();
    std::vector<std::int64_t> resumed;
    Calls calls;
    Tween t = Watched(tweens.Virtual(0.0f, 1.0f, 0.5f, [](float) {}), calls);
    engine::StartTask(owner, AwaitTween(&resumed, &scene, t));
    // Ten frames more than the tween takes, so the second wait below begins at frame 40 with the
    // tween long ended.
    Frames(40);
    EXPECT_EQ(calls.completes, (FrameList{30}));
    // The task step comes before the tweens in a frame.
    EXPECT_EQ(resumed, (FrameList{31}));
    // An ended tween does not suspend the task.
    engine::StartTask(owner, AwaitTween(&resumed, &scene, t));
    // The entry for frame 40 was added inside StartTask, without another scene step.
    EXPECT_EQ(resumed, (FrameList{31, 40}));
}

TEST_F(TweenTest, BusyWhileAnythingRuns) {
    EXPECT_FALSE(scene.SystemsBusy());
    tweens.DelayedCall(0.1f, [] {});
    EXPECT_TRUE(scene.SystemsBusy());
    EXPECT_EQ(tweens.activeCount(), 1u);
    // Exactly the 0.1 s of the delay, so the service must be idle in the very frame the call
    // fires.
    Frames(6);
    EXPECT_FALSE(scene.SystemsBusy());
}

}  // namespace
