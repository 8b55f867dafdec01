// UI events call their listeners in order, and take them out by bound object and operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UIEvent.h"

namespace {

using engine::Component;
using engine::Scene;
using engine::UIAction;
using engine::UIEvent;

using ListenerCalls = std::vector<std::string>;

// Receivers write "name.operation" into one shared vector, so the tests can compare both which
// listeners ran and in what order. The fixture puts two receivers, a and b, on objects of a scene
// and starts each test with an empty event and an empty call list. A test adds listeners, may
// remove some or destroy a target, then checks the calls after Invoke or the listener count.
struct Receiver : Component {
    Receiver(ListenerCalls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void Hit() { calls_.push_back(name_ + ".Hit"); }
    void Other() { calls_.push_back(name_ + ".Other"); }
    ListenerCalls& calls_;
    std::string name_;
};

struct DerivedReceiver : Receiver {
    using Receiver::Receiver;
};

struct Listeners : ::testing::Test {
    // The order of these members matters: they are built top to bottom, and a and b need both the
    // scene and the call list. They go in reverse, so the list outlives the receivers that refer
    // to it.
    ListenerCalls calls;
    Scene scene;
    Receiver& a = scene.CreateObject("a").AddComponent<Receiver>(calls, "a");
    Receiver& b = scene.CreateObject("b").AddComponent<Receiver>(calls, "b");
    UIEvent event;
};

TEST_F(Listeners, RemovesOnlyTheSameObjectAndOperation) {
    event.AddListener(a, &Receiver::Hit);
    event.AddListener(b, &Receiver::Hit);
    event.AddListener(a, &Receiver::Other);
    event.RemoveListener(a, &Receiver::Hit);
    event.Invoke();
    EXPECT_EQ(calls, (ListenerCalls{"b.Hit", "a.Other"}));
}

TEST_F(Listeners, RemovingSomethingNeverAddedChangesNothing) {
    event.AddListener(a, &Receiver::Hit);
    event.RemoveListener(b, &Receiver::Hit);
    // The empty body plays no part: the action is looked up by its key, and no listener has this
    // one.
    event.RemoveListener(UIAction::Keyed("nobody", [] {}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(Listeners, AddedTwiceIsCalledTwiceAndRemovedTogether) {
    event.AddListener(a, &Receiver::Hit);
    event.AddListener(a, &Receiver::Hit);
    event.Invoke();
    EXPECT_EQ(calls, (ListenerCalls{"a.Hit", "a.Hit"}));
    // One removal takes out both copies, so the count goes from 2 to 0, not to 1.
    event.RemoveListener(a, &Receiver::Hit);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(Listeners, BaseOperationMatchesThroughADerivedObject) {
    auto& d = scene.CreateObject("d").AddComponent<DerivedReceiver>(calls, "d");
    event.AddListener(d, &Receiver::Hit);
    // The listener was added through the derived type and is removed through its base; both name
    // the same object, so they must match.
    event.RemoveListener(static_cast<Receiver&>(d), &Receiver::Hit);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(Listeners, KeyedActionsMatchByKeyAndAnonymousOnesMatchNothing) {
    event.AddListener(UIAction::Keyed("k", [&] { calls.push_back("keyed"); }));
    event.AddListener(UIAction([&] { calls.push_back("anonymous"); }));
    // An anonymous action has no identity to compare, so this leaves even the other anonymous
    // listener in place.
    event.RemoveListener(UIAction([] {}));
    event.RemoveListener(UIAction::Keyed("k", [] {}));
    event.Invoke();
    EXPECT_EQ(calls, (ListenerCalls{"anonymous"}));
    event.RemoveAllListeners();
    EXPECT_EQ(event.listenerCount(), 0u);
}

// A free function has no receiver to write through, so its calls are counted here instead of in
// the fixture's list.
int freeCalls = 0;
void FreeHandler() { ++freeCalls; }

TEST_F(Listeners, FreeFunctionsAndPointerBindingsMatchTooByIdentity) {
    event.AddListener(UIAction::Function(&FreeHandler));
    // Added by pointer and removed by reference: both forms bind the same target, which is why the
    // list stays empty after Invoke.
    event.AddListener(&a, &Receiver::Hit);
    event.RemoveListener(a, &Receiver::Hit);
    event.Invoke();
    EXPECT_EQ(freeCalls, 1);
    event.RemoveListener(UIAction::Function(&FreeHandler));
    EXPECT_EQ(event.listenerCount(), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Listeners, DestroyedTargetIsSkipped) {
    event.AddListener(a, &Receiver::Hit);
    event.AddListener(b, &Receiver::Hit);
    // This ends the component along with its object, so the reference a must not be used after
    // this line.
    scene.DestroyImmediate(a.gameObject());
    event.Invoke();
    EXPECT_EQ(calls, (ListenerCalls{"b.Hit"}));
}

TEST_F(Listeners, ChangesMadeDuringInvokeTakeEffectNextTime) {
    // The first Invoke still reaches b.Hit, though the remover has just taken it out, and does not
    // reach the new a.Other. The second calls a.Other once, while the copy added during that call
    // waits for a third.
    event.AddListener(UIAction::Keyed("remover", [&] {
        calls.push_back("remover");
        event.RemoveListener(b, &Receiver::Hit);
        event.AddListener(a, &Receiver::Other);
    }));
    event.AddListener(b, &Receiver::Hit);
    event.Invoke();
    EXPECT_EQ(calls, (ListenerCalls{"remover", "b.Hit"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (ListenerCalls{"remover", "a.Other"})) << "the listener it adds now waits for the next call";
}

}  // namespace
