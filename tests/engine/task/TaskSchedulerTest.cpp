// Life cycle and timing of frame-stepped tasks: when steps run, how waits count, when tasks stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::NextFrame;
using engine::RunTask;
using engine::Scene;
using engine::StartTask;
using engine::Task;
using engine::TaskHandle;
using engine::TaskScheduler;

// Runs coroutine tasks against a scene stepped by hand at 60 frames a second and checks in which
// frame each step happens. The small coroutines write to a log or a list of frame numbers owned by
// the test, which makes the order of steps visible. StartTask runs a task up to its first
// suspension, and each scene step then carries it on. The fixture supplies the scene and an owner
// component, since a task lives only as long as its owner is active. Coroutines take pointers to
// the test's locals, so those must outlive the task.
constexpr double kDt = 1.0 / 60.0;
using Log = std::vector<std::string>;

// Lets a test run code of its own inside the scene's update phase, which is how a task can be
// started in the middle of a frame.
struct Owner : Component {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Records the frame number of each step.
Task CountFrames(std::vector<std::int64_t>* frames, Scene* scene, int steps) {
    // Gives steps + 1 entries, as the last resume records its frame before the task ends.
    for (int i = 0; i < steps; ++i) {
        frames->push_back(scene->time().frameCount());
        co_await NextFrame();
    }
    frames->push_back(scene->time().frameCount());
}

// The task ends one frame after its last entry: with three steps it logs at the start and in
// frames 1 and 2, then resumes in frame 3 only to finish. The tag is taken by value so that the
// coroutine frame owns it.
Task Tagged(Log* log, std::string tag, int steps) {
    for (int i = 0; i < steps; ++i) {
        log->push_back(tag + std::to_string(i));
        co_await NextFrame();
    }
}

// Marks when the task's frame is destroyed.
struct FrameGuard {
    // Must point to a flag that outlives the coroutine frame, as the destructor writes through it.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

struct TaskTest : ::testing::Test {
    Scene scene;
    // Created from the scene, and the owner from the object, so the declaration order of these
    // three matters.
    GameObject& object = scene.CreateObject("owner");
    Owner& owner = object.AddComponent<Owner>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kDt);
    }
};

TEST_F(TaskTest, FirstStepRunsInsideStartThenOncePerFrameInStartOrder) {
    Log log;
    StartTask(owner, Tagged(&log, "a", 3));
    StartTask(owner, Tagged(&log, "b", 3));
    EXPECT_EQ(log, (Log{"a0", "b0"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"a0", "b0", "a1", "b1"}));
    Frames(2);
    // No entry is added in frame 3; that frame is needed for both tasks to run off their end,
    // after which the scene is no longer busy.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_FALSE(scene.SystemsBusy());
}

TEST_F(TaskTest, TaskStartedDuringUpdatesDoesNotStepAgainInThatFrame) {
    std::vector<std::int64_t> frames;
    owner.onUpdate = [&] {
        if (scene.time().frameCount() == 3) StartTask(owner, CountFrames(&frames, &scene, 2));
    };
    Frames(3);
    // The first step ran inside StartTask in frame 3. A second 3 here would mean the task step of
    // the same frame had picked the new task up as well.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{3}));
    Frames(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{3, 4, 5}));
}

TEST_F(TaskTest, TaskStartedByAnotherTaskWaitsForTheNextFrame) {
    std::vector<std::int64_t> frames;
    struct Starter {
        // A static function with pointer parameters keeps copies of them in the coroutine frame. A
        // lambda with captures would leave them in the closure, which can be gone by the time the
        // task resumes.
        static Task Run(Owner* o, std::vector<std::int64_t>* f, Scene* s) {
            co_await NextFrame();
            StartTask(*o, CountFrames(f, s, 1));
        }
    };
    StartTask(owner, Starter::Run(&owner, &frames, &scene));
    Frames(1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
    Frames(1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

enum class Clock { Game, Real };
struct WaitCase {
    const char* name;
    Clock clock;
    double seconds;
    float timeScale;
    int framesBeforeWait;  // the wait is awaited only after these frames
    int expectedFrames;    // frames from the await to the resume; -1: never within 400
};

// The case is passed by value because the coroutine reads it again after suspending.
Task WaitOnce(std::int64_t* resumedAt, Scene* scene, WaitCase c) {
    for (int i = 0; i < c.framesBeforeWait; ++i) co_await NextFrame();
    if (c.clock == Clock::Game)
        co_await engine::WaitSeconds(c.seconds);
    else
        co_await engine::WaitRealSeconds(c.seconds);
    *resumedAt = scene->time().frameCount();
}

class WaitTiming : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTiming, ResumesWhenItsClockHasRunTheSecondsSinceItWasAwaited) {
    const WaitCase c = GetParam();
    scene.time().SetTimeScale(c.timeScale);
    std::int64_t resumedAt = -1;
    StartTask(owner, WaitOnce(&resumedAt, &scene, c));
    // Well beyond the longest finite case of 60 frames, so a value still at -1 means the wait did
    // not end.
    Frames(400);
    if (c.expectedFrames < 0)
        EXPECT_EQ(resumedAt, -1);
    else
        EXPECT_EQ(resumedAt, c.framesBeforeWait + c.expectedFrames);
}

// At 60 frames a second half a second is 30 frames. At half time scale a frame adds only 1/120 s
// of game time, which makes 60. Real time ignores the scale: 0.25 s is 15 frames, and with three
// frames before the wait the resume comes in frame 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitTiming,
    ::testing::Values(WaitCase{"game_half_second", Clock::Game, 0.5, 1.0f, 0, 30},
                      WaitCase{"clock_starts_at_await", Clock::Game, 0.5, 1.0f, 10, 30},
                      WaitCase{"zero_is_one_frame", Clock::Game, 0.0, 1.0f, 0, 1},
                      WaitCase{"half_time_scale_doubles", Clock::Game, 0.5, 0.5f, 0, 60},
                      WaitCase{"zero_time_scale_never_ends", Clock::Game, 0.5, 0.0f, 0, -1},
                      WaitCase{"real_time_ignores_scale", Clock::Real, 0.5, 0.0f, 0, 30},
                      WaitCase{"real_time_at_half_scale", Clock::Real, 0.25, 0.5f, 3, 15}),
    [](const auto& param) { return std::string(param.param.name); });

Task Child(Log* log) {
    log->push_back("child0");
    co_await NextFrame();
    log->push_back("child1");
    co_await NextFrame();
    log->push_back("child2");
}

Task InstantChild(Log* log) {
    log->push_back("instant");
    // Without a co_ keyword in its body this would be no coroutine and could not return a Task
    // this way.
    co_return;
}

Task Parent(Log* log, Scene* scene) {
    log->push_back("parent0");
    // A child that ends without suspending does not cost the parent a frame: the next entry still
    // carries frame 0.
    co_await RunTask(InstantChild(log));
    log->push_back("after-instant@" + std::to_string(scene->time().frameCount()));
    co_await RunTask(Child(log));
    log->push_back("after-child@" + std::to_string(scene->time().frameCount()));
}

TEST_F(TaskTest, ParentRunsChildAndGoesOnInTheStepTheChildEnds) {
    Log log;
    StartTask(owner, Parent(&log, &scene));
    // Everything up to the child's first suspension happens inside StartTask, before the scene has
    // been stepped.
    EXPECT_EQ(log, (Log{"parent0", "instant", "after-instant@0", "child0"}));
    Frames(2);
    EXPECT_EQ(log, (Log{"parent0", "instant", "after-instant@0", "child0", "child1", "child2", "after-child@2"}));
    EXPECT_FALSE(scene.SystemsBusy());
}

Task AwaitHandle(Log* log, TaskHandle other) {
    co_await engine::WaitForTask(other);
    log->push_back("other ended");
}

TEST_F(TaskTest, WaitsForAnotherStartedTask) {
    Log log;
    TaskHandle other = StartTask(owner, Tagged(&log, "o", 2));
    // Started second, so it is stepped after the task it waits for and sees that task's end in the
    // same frame, frame 2.
    StartTask(owner, AwaitHandle(&log, other));
    Frames(1);
    EXPECT_EQ(log, (Log{"o0", "o1"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"o0", "o1", "other ended"}));
    // An ended task does not make the waiter suspend.
    StartTask(owner, AwaitHandle(&log, other));
    EXPECT_EQ(log.back(), "other ended");
    // The count matters: the last entry alone would look the same had the second waiter not run.
    EXPECT_EQ(log.size(), 4u);
}

// Takes a pointer to the handle because the test fills it in only after this task has started. The
// first NextFrame puts off reading it until then.
Task AwaitLater(std::vector<std::int64_t>* resumed, Scene* scene, const TaskHandle* other) {
    co_await NextFrame();
    co_await engine::WaitForTask(*other);
    resumed->push_back(scene->time().frameCount());
}

TEST_F(TaskTest, WaitBegunInAFrameIsNotEndedInThatFrame) {
    // The waiter steps first; the task it waits for ends later in the same task step.
    std::vector<std::int64_t> resumed;
    Log log;
    TaskHandle other;
    // The waiter has to be started first, as tasks are stepped in start order.
    StartTask(owner, AwaitLater(&resumed, &scene, &other));
    other = StartTask(owner, Tagged(&log, "o", 1));
    Frames(1);
    EXPECT_FALSE(other.IsRunning());
    // The awaited task ended in frame 1 after the waiter's turn, so the waiter goes on in frame 2.
    EXPECT_TRUE(resumed.empty());
    Frames(1);
    EXPECT_EQ(resumed, (std::vector<std::int64_t>{2}));
}

Task WaitFlag(Log* log, const bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
    log->push_back("flag");
}

TEST_F(TaskTest, WaitUntilAsksTheConditionEachFrame) {
    Log log;
    bool flag = false;
    StartTask(owner, WaitFlag(&log, &flag));
    Frames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (Log{"flag"}));
}

// Does not end by itself, so the guard's flag can be set only when the scheduler destroys the
// suspended frame.
Task Guarded(Log* log, bool* destroyed) {
    FrameGuard guard{destroyed};
    for (int i = 0;; ++i) {
        log->push_back("step" + std::to_string(i));
        co_await NextFrame();
    }
}

enum class Ending { DisableOwner, DeactivateObject, DestroyObject, DestroyOwnerImmediately, StopHandle };
struct EndingCase {
    const char* name;
    Ending ending;
    // Destruction at the end of the frame leaves the task that frame's step.
    bool stopsAtOnce;
};

class TaskEnding : public TaskTest, public ::testing::WithParamInterface<EndingCase> {};

// Runs one task through each way of ending it from outside. Step 0 runs at the start and step 1 in
// the first frame, so a step 2 in the log means that the ending took effect later.
TEST_P(TaskEnding, StopsTheTaskAndDestroysItsFrame) {
    Log log;
    bool destroyed = false;
    TaskHandle handle = StartTask(owner, Guarded(&log, &destroyed));
    Frames(1);
    switch (GetParam().ending) {
        case Ending::DisableOwner: owner.SetEnabled(false); break;
        case Ending::DeactivateObject: object.SetActive(false); break;
        // Destroy is carried out at the end of the next stepped frame, so the handle still runs
        // here and one more step is logged.
        case Ending::DestroyObject: scene.Destroy(object); break;
        case Ending::DestroyOwnerImmediately: scene.DestroyImmediate(owner); break;
        case Ending::StopHandle: handle.Stop(); break;
    }
    EXPECT_EQ(handle.IsRunning(), !GetParam().stopsAtOnce);
    // Re-enabling does not bring a stopped task back.
    if (GetParam().ending == Ending::DisableOwner) owner.SetEnabled(true);
    // The object and owner are active again for the frames below; the log must stay as it was,
    // since a stopped task has to be started anew.
    if (GetParam().ending == Ending::DeactivateObject) object.SetActive(true);
    Frames(3);
    EXPECT_EQ(log, GetParam().stopsAtOnce ? (Log{"step0", "step1"}) : (Log{"step0", "step1", "step2"}));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(scene.SystemsBusy());
    handle.Stop();  // safe on an ended task
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskEnding,
                         ::testing::Values(EndingCase{"disable_owner", Ending::DisableOwner, true},
                                           EndingCase{"deactivate_object", Ending::DeactivateObject, true},
                                           EndingCase{"destroy_at_end_of_frame", Ending::DestroyObject, false},
                                           EndingCase{"destroy_owner_now", Ending::DestroyOwnerImmediately, true},
                                           EndingCase{"stop_handle", Ending::StopHandle, true}),
                         [](const auto& param) { return std::string(param.param.name); });

Task DisablesOwnOwner(Log* log, Owner* self, bool* destroyed) {
    FrameGuard guard{destroyed};
    log->push_back("before");
    self->SetEnabled(false);
    // Reads the flag through the test's pointer to find out whether disabling the owner destroyed
    // this coroutine while it was still executing.
    log->push_back(*destroyed ? "frame gone during step" : "after");
    co_await NextFrame();
    log->push_back("resumed");
}

TEST_F(TaskTest, TaskThatDisablesItsOwnerFinishesItsStepThenStops) {
    Log log;
    bool destroyed = false;
    TaskHandle handle = StartTask(owner, DisablesOwnOwner(&log, &owner, &destroyed));
    EXPECT_EQ(log, (Log{"before", "after"}));
    // All of this happens within StartTask: the step runs on to its next suspension, and only then
    // is the frame destroyed.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsRunning());
    owner.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(log, (Log{"before", "after"}));
}

// The child never ends, so the parent stays suspended in this one await until it is stopped.
Task ParentOfGuarded(Log* log, bool* childDestroyed) { co_await RunTask(Guarded(log, childDestroyed)); }

TEST_F(TaskTest, ChildStopsWithItsParent) {
    Log log;
    bool childDestroyed = false;
    TaskHandle parent = StartTask(owner, ParentOfGuarded(&log, &childDestroyed));
    Frames(1);
    parent.Stop();
    // Checked before another frame is stepped: the child's coroutine frame goes at once with the
    // parent's.
    EXPECT_TRUE(childDestroyed);
    Frames(2);
    EXPECT_EQ(log, (Log{"step0", "step1"}));
    EXPECT_FALSE(scene.SystemsBusy());
}

TEST_F(TaskTest, BusyWhileATaskRuns) {
    Log log;
    auto& scheduler = scene.System<TaskScheduler>();
    StartTask(owner, Tagged(&log, "t", 2));
    EXPECT_TRUE(scene.SystemsBusy());
    EXPECT_EQ(scheduler.runningCount(), 1u);
    Frames(2);
    EXPECT_FALSE(scene.SystemsBusy());
    EXPECT_EQ(scheduler.runningCount(), 0u);
}

TEST_F(TaskTest, StartOnInactiveOwnerIsRefusedWithAnErrorLine) {
    // Written out in full because plain Log names the list of strings here.
    engine::Log::Capture capture;
    Log log;
    object.SetActive(false);
    TaskHandle handle = StartTask(owner, Tagged(&log, "t", 1));
    // Not even the first step ran: the coroutine was created for the call, but its body had not
    // begun.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.ContainsError("Task not started"));
}

Task Throws() {
    throw std::runtime_error("boom");
    // Never reached, but it turns the function into a coroutine, so the exception arises in a task
    // step and not in the call to Throws.
    co_return;
}

// The statement runs in a child process, which is why the scene is built inside it. The text is
// matched against what that process writes to its error stream.
TEST(TaskDeathTest, ExceptionLeavingATaskTerminatesLoudly) {
    EXPECT_DEATH(
        {
            Scene scene;
            Owner& o = scene.CreateObject("o").AddComponent<Owner>();
            StartTask(o, Throws());
        },
        "Task failed with an exception: boom");
}

}  // namespace

namespace {

// What a wait that never ends can report: every task, tween, delayed call and invocation
// still pending, under the name it was started with, and nothing once it has ended.
TEST_F(TaskTest, PendingWorkNamesWhatRunsUntilItEnds) {
    Log log;
    StartTask(owner, Tagged(&log, "a", 3), "spin");
    StartTask(owner, Tagged(&log, "b", 3));
    auto& tweens = engine::TweensOf(scene);
    // Two tweens under one name are reported as a single line with a count.
    for (int i = 0; i < 2; ++i) engine::MoveX(object.transform(), 1.0f, 0.5f).SetName("slide");
    tweens.DelayedCall(0.5f, [] {}).SetName("ding");
    // The delayed call is listed ahead of the tweens although they were started first.
    EXPECT_EQ(scene.PendingWork(),
              (Log{"task spin on owner", "task (unnamed) on owner", "delayed call ding", "tween slide x2"}));
    // One second of frames: enough for the half-second tweens and call and for the three-step
    // tasks.
    Frames(60);
    EXPECT_EQ(scene.PendingWork(), Log{});
}

}  // namespace
