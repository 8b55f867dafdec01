// Delayed calls by operation name: game-time timing, order, cancellation with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Invoker.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

// Calls are scheduled by name on a recording component and the scene is stepped by hand, so the
// tests can see which calls came back and when. An engine::Invoke waits in the scene's Invoker
// until a Step makes it due, then arrives in InvokeOperation, which stores the name and the game
// time side by side. The fixture gives each test a fresh scene with one such caller.
struct Caller : engine::Component, engine::InvokeTarget {
    std::vector<std::string> calls;
    std::vector<double> times;
    bool InvokeOperation(std::string_view name) override {
        // Returning false tells the Invoker that the name is unknown, which the last test expects
        // to see as an error line.
        if (name != "Ping" && name != "Pong") return false;
        calls.emplace_back(name);
        times.push_back(scene().time().time());
        return true;
    }
};

struct Plain : engine::Component {};

struct InvokerTest : ::testing::Test {
    engine::Scene scene;
    // Declared after scene because members are initialised in that order and this one needs the
    // scene.
    Caller& caller = scene.CreateObject("caller").AddComponent<Caller>();
    void StepFor(double seconds, double dt = 0.1) {
        // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and
        // without it StepFor(1.0) would run an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += dt) scene.Step(dt);
    }
};

TEST_F(InvokerTest, CallsFallDueInGameTimeInTheOrderOfTheirTimes) {
    engine::Invoke(caller, "Pong", 1.5f);
    engine::Invoke(caller, "Ping", 0.5f);
    StepFor(1.4);
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"Ping"}));
    scene.Step(0.1);
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"Ping", "Pong"}));
    EXPECT_NEAR(caller.times[1], 1.5, 1e-6) << "due on the frame that reaches 1.5 s";

    scene.time().SetTimeScale(0.0f);
    engine::Invoke(caller, "Ping", 0.1f);
    StepFor(1.0);
    EXPECT_EQ(caller.calls.size(), 2u) << "a stopped game clock holds the call";
}

TEST_F(InvokerTest, RunsWhileDisabledButNotAfterTheOwnerIsDestroyed) {
    engine::Invoke(caller, "Ping", 0.2f);
    caller.gameObject().SetActive(false);
    StepFor(0.3);
    EXPECT_EQ(caller.calls.size(), 1u);

    caller.gameObject().SetActive(true);
    engine::Invoke(caller, "Ping", 0.2f);
    EXPECT_TRUE(scene.System<engine::Invoker>().IsInvoking(caller, "Ping"));
    scene.Destroy(caller.gameObject());
    StepFor(0.5);
    // An idle system shows that the pending call was dropped with its owner, not merely left
    // unanswered.
    EXPECT_FALSE(scene.SystemsBusy());
}

TEST_F(InvokerTest, CancelDropsByNameOrAll) {
    auto& invoker = scene.System<engine::Invoker>();
    invoker.Invoke(caller, "Ping", 0.1f);
    invoker.Invoke(caller, "Pong", 0.1f);
    invoker.CancelInvoke(caller, "Ping");
    EXPECT_FALSE(invoker.IsInvoking(caller, "Ping"));
    EXPECT_TRUE(invoker.IsInvoking(caller));
    StepFor(0.2);
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"Pong"}));
    invoker.Invoke(caller, "Ping", 0.1f);
    invoker.CancelInvoke(caller);
    StepFor(0.2);
    // The one call is the Pong from before; the second Ping was cancelled by owner alone, without
    // a name.
    EXPECT_EQ(caller.calls.size(), 1u);
}

TEST_F(InvokerTest, AnUnknownOperationIsAnErrorLineNotACrash) {
    engine::Log::Capture log;
    engine::Invoke(caller, "Missing", 0.0f);
    // Plain has no InvokeOperation at all, which has to end in the same message as a name that is
    // refused.
    engine::Invoke(scene.CreateObject("plain").AddComponent<Plain>(), "Ping", 0.0f);
    scene.Step(0.1);
    EXPECT_TRUE(log.ContainsError("Invoke: caller has no operation named Missing"));
    EXPECT_TRUE(log.ContainsError("Invoke: plain has no operation named Ping"));
}

}  // namespace
