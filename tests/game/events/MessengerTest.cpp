// The event bus: subscription rules, broadcast rules, their messages, and the snapshot taken
// for each broadcast.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"

namespace {

using game::Bind;
using game::Callback;
using game::Handler;
using game::Messenger;
using game::MessengerInternal;
using game::MessengerMode;
using ListenerException = MessengerInternal::ListenerException;
using BroadcastException = MessengerInternal::BroadcastException;

using MessageCalls = std::vector<std::string>;

// Drives the messenger through its static calls and checks who is called, in what order, and which
// exception text a refused call gives. Handlers append a tag and their arguments to one shared
// vector, so a single comparison covers both the set of calls and their order. Subscriptions are
// shared by the whole process, so the fixture clears them after each test. The later tests put
// components in a scene, where enabling and disabling them does the subscribing and unsubscribing.
struct Listener {
    MessageCalls* calls;
    std::string tag;
    void OnEvent() { calls->push_back(tag); }
    void OnScore(int score, int level) { calls->push_back(tag + ":" + std::to_string(score) + "/" + std::to_string(level)); }
    void OnOne(int value) { calls->push_back(tag + ":" + std::to_string(value)); }
    // The float only widens the signature and is left out of the record; the bool becomes t or f,
    // so (5, 0.5f, true) on b records "b:5t".
    void OnThree(int a, float, bool c) { calls->push_back(tag + ":" + std::to_string(a) + (c ? "t" : "f")); }
};

class MessengerTest : public ::testing::Test {
protected:
    // Many tests reuse the name E with different signatures. A list left over from one would make
    // AddListener throw in the next, and its handlers would point into a fixture that no longer
    // exists.
    void TearDown() override { MessengerInternal::Cleanup(); }

    // The exception's text, or "" when nothing was thrown.
    template <class E>
    static std::string TextOf(const std::function<void()>& action) {
        // Only E is caught. An exception of another type leaves the helper and fails the test, so
        // a matching text also proves the exception's type.
        try {
            action();
        } catch (const E& e) {
            return e.what();
        }
        return "";
    }

    MessageCalls calls;
    // Both listeners write to the same vector, so their entries appear in the true order of the
    // calls.
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
};

TEST_F(MessengerTest, CallsHandlersInSubscriptionOrderWithTheArguments) {
    Messenger<int, int>::AddListener("OnSetScore", Bind(&a, &Listener::OnScore));
    Messenger<int, int>::AddListener("OnSetScore", Bind(&b, &Listener::OnScore));
    Messenger<int, int>::Broadcast("OnSetScore", 40, 3);
    EXPECT_EQ(calls, (MessageCalls{"a:40/3", "b:40/3"}));

    calls.clear();
    Messenger<>::AddListener("OnGameSave", Bind(&a, &Listener::OnEvent));
    Messenger<int>::AddListener("One", Bind(&a, &Listener::OnOne));
    Messenger<int, float, bool>::AddListener("Three", Bind(&b, &Listener::OnThree));
    Messenger<>::Broadcast("OnGameSave");
    // The mode follows the message's own arguments, so 7 is the payload and the mode is not passed
    // on to the handler.
    Messenger<int>::Broadcast("One", 7, MessengerMode::REQUIRE_LISTENER);
    Messenger<int, float, bool>::Broadcast("Three", 5, 0.5f, true);
    EXPECT_EQ(calls, (MessageCalls{"a", "a:7", "b:5t"}));
}

TEST_F(MessengerTest, NamesAreMatchedExactly) {
    Messenger<>::AddListener("OnGameSave", Bind(&a, &Listener::OnEvent));
    // The default mode accepts a name without listeners, so a difference in case or a trailing
    // space raises no error and shows only as an empty record.
    Messenger<>::Broadcast("ongamesave");
    Messenger<>::Broadcast("OnGameSave ");
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessengerTest, BroadcastWithoutListenersFailsOnlyWhenAListenerIsRequired) {
    EXPECT_NO_THROW(Messenger<>::Broadcast("Nobody"));
    EXPECT_NO_THROW(Messenger<bool>::Broadcast(game::Message::LockInput, true));
    EXPECT_EQ(TextOf<BroadcastException>([] { Messenger<>::Broadcast("Nobody", MessengerMode::REQUIRE_LISTENER); }),
              "Broadcasting message Nobody but no listener found.");
    // The arguments 1 and 2 play no part in the failure: the message names the event alone,
    // whatever the signature.
    EXPECT_EQ(TextOf<BroadcastException>(
                  [] { Messenger<int, int>::Broadcast("Nobody2", 1, 2, MessengerMode::REQUIRE_LISTENER); }),
              "Broadcasting message Nobody2 but no listener found.");
}

TEST_F(MessengerTest, AddingAnotherSignatureThrowsAndLeavesTheListAlone) {
    Messenger<int>::AddListener("E", Bind(&a, &Listener::OnOne));
    // The text gives the signature already in the list first and the rejected one second, so
    // swapping them would fail here.
    EXPECT_EQ(TextOf<ListenerException>([&] { Messenger<int, int>::AddListener("E", Bind(&b, &Listener::OnScore)); }),
              "Attempting to add listener with inconsistent signature for event type E. Current listeners have type "
              "void (int) and listener being added has type void (int, int)");
    // Only a answers, which shows that the rejected handler was not stored and the earlier one was
    // not dropped.
    Messenger<int>::Broadcast("E", 1);
    EXPECT_EQ(calls, (MessageCalls{"a:1"}));
}

TEST_F(MessengerTest, RemovalErrorsInTheirOrder) {
    // An unknown name is reported as such, since there is no list yet whose signature could be
    // compared.
    EXPECT_EQ(TextOf<ListenerException>([&] { Messenger<>::RemoveListener("Never", Bind(&a, &Listener::OnEvent)); }),
              "Attempting to remove listener for type Never but Messenger doesn't know about this event type.");

    Messenger<int>::AddListener("E", Bind(&a, &Listener::OnOne));
    // Now the name is known, so the same kind of call gets as far as the signature check and fails
    // there instead.
    EXPECT_EQ(TextOf<ListenerException>([&] { Messenger<>::RemoveListener("E", Bind(&a, &Listener::OnEvent)); }),
              "Attempting to remove listener with inconsistent signature for event type E. Current listeners have "
              "type void (int) and listener being removed has type void ()");
    Messenger<int>::Broadcast("E", 2);
    EXPECT_EQ(calls, (MessageCalls{"a:2"})) << "a failed removal changes nothing";
}

TEST_F(MessengerTest, RemovingTheLastHandlerForgetsTheName) {
    Messenger<>::AddListener("E", Bind(&a, &Listener::OnEvent));
    // This handler is a second object built from the same listener and method. Removal works
    // because handlers compare by what they refer to, so callers need not keep the one they added.
    Messenger<>::RemoveListener("E", Bind(&a, &Listener::OnEvent));
    EXPECT_EQ(TextOf<BroadcastException>([] { Messenger<>::Broadcast("E", MessengerMode::REQUIRE_LISTENER); }),
              "Broadcasting message E but no listener found.");
    // Removing again gives the unknown-name error rather than passing quietly, so the name itself
    // is gone and not just its handler.
    EXPECT_EQ(TextOf<ListenerException>([&] { Messenger<>::RemoveListener("E", Bind(&a, &Listener::OnEvent)); }),
              "Attempting to remove listener for type E but Messenger doesn't know about this event type.");
    // A fresh signature may take the name once it is gone.
    EXPECT_NO_THROW(Messenger<int>::AddListener("E", Bind(&a, &Listener::OnOne)));
}

TEST_F(MessengerTest, RemovingAnUnknownHandlerOfTheRightTypeIsQuiet) {
    Messenger<>::AddListener("E", Bind(&a, &Listener::OnEvent));
    // The signature fits but b was never added. Unlike an unknown name or a wrong signature, this
    // case does not throw, and a stays subscribed.
    EXPECT_NO_THROW(Messenger<>::RemoveListener("E", Bind(&b, &Listener::OnEvent)));
    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (MessageCalls{"a"}));
}

TEST_F(MessengerTest, ADuplicateIsCalledPerOccurrenceAndRemovedOnceAtATime) {
    Messenger<>::AddListener("E", Bind(&a, &Listener::OnEvent));
    Messenger<>::AddListener("E", Bind(&b, &Listener::OnEvent));
    Messenger<>::AddListener("E", Bind(&a, &Listener::OnEvent));
    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (MessageCalls{"a", "b", "a"}));

    calls.clear();
    Messenger<>::RemoveListener("E", Bind(&a, &Listener::OnEvent));  // the last occurrence goes
    Messenger<>::Broadcast("E");
    // Starting from a, b, a, dropping the first occurrence would leave b, a; the order a, b shows
    // that the last one went.
    EXPECT_EQ(calls, (MessageCalls{"a", "b"}));
}

TEST_F(MessengerTest, HandlerIdentityIsObjectOperationFunctionOrKey) {
    Listener same{&calls, "a"};  // equal contents, different object
    EXPECT_TRUE(Bind(&a, &Listener::OnEvent) == Bind(&a, &Listener::OnEvent));
    EXPECT_FALSE(Bind(&a, &Listener::OnEvent) == Bind(&same, &Listener::OnEvent));
    // Both handlers carry the address of a, yet one is identified by object and method and the
    // other by key, so they never match.
    EXPECT_FALSE(Bind(&a, &Listener::OnOne) == Callback<int>::Keyed(&a, [](int) {}));

    int keyA = 0, keyB = 0;
    // Keyed handlers compare by key alone: these two lambdas have different types and bodies and
    // still count as equal.
    EXPECT_TRUE(Callback<>::Keyed(&keyA, [] {}) == Callback<>::Keyed(&keyA, [x = 1] { (void)x; }));
    EXPECT_FALSE(Callback<>::Keyed(&keyA, [] {}) == Callback<>::Keyed(&keyB, [] {}));

    // The unary plus below turns the lambda into a plain function pointer, which cannot capture,
    // so it reaches the record through a static pointer.
    static MessageCalls* sink = &calls;
    Messenger<>::AddListener("E", Callback<>(+[] { sink->push_back("free"); }));
    Messenger<>::AddListener("E", Callback<>::Keyed(&keyA, [this] { calls.push_back("keyed"); }));
    Messenger<>::Broadcast("E");
    // The empty body does not matter; the shared key is enough to remove the handler that records
    // "keyed".
    Messenger<>::RemoveListener("E", Callback<>::Keyed(&keyA, [] {}));
    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (MessageCalls{"free", "keyed", "free"}));
}

TEST_F(MessengerTest, BroadcastWithOtherArgumentTypesThrowsAndCallsNobody) {
    Messenger<int, int>::AddListener("OnSetScore", Bind(&a, &Listener::OnScore));
    const std::string text = "Broadcasting message OnSetScore but listeners have a different signature than the broadcaster.";
    EXPECT_EQ(TextOf<BroadcastException>([] { Messenger<int>::Broadcast("OnSetScore", 1); }), text);
    EXPECT_EQ(TextOf<BroadcastException>([] { Messenger<>::Broadcast("OnSetScore"); }), text);
    // A float would convert to int in an ordinary call, but the signatures must match exactly, so
    // this is refused too.
    EXPECT_EQ(TextOf<BroadcastException>([] { Messenger<float, int>::Broadcast("OnSetScore", 1.0f, 2); }), text);
    EXPECT_EQ(TextOf<BroadcastException>(
                  [] { Messenger<int, int>::Broadcast<int>("OnSetScore", 1, 2, std::function<void(int)>([](int) {})); }),
              text)
        << "a returning broadcast does not reach plain handlers";
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessengerTest, BroadcastUsesASnapshotOfTheList) {
    // Keyed with the address of a, this handler is still distinct from the one bound to a's
    // method, so the removal further down takes out the bound one and leaves this one in place.
    Messenger<>::AddListener("E", Callback<>::Keyed(&a, [this] {
        calls.push_back("adder");
        Messenger<>::AddListener("E", Bind(&b, &Listener::OnEvent));
    }));
    Messenger<>::AddListener("E", Callback<>::Keyed(&calls, [this] {
        calls.push_back("remover");
        Messenger<>::RemoveListener("E", Bind(&a, &Listener::OnEvent));
    }));
    Messenger<>::AddListener("E", Bind(&a, &Listener::OnEvent));

    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (MessageCalls{"adder", "remover", "a"})) << "the removed one still runs, the added one does not";

    calls.clear();
    // After the first broadcast the live list is adder, remover, b. The adder now appends b a
    // second time, but this broadcast's snapshot holds it once, and removing a again is quiet.
    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (MessageCalls{"adder", "remover", "b"}));
}

TEST_F(MessengerTest, AThrowingHandlerEndsTheBroadcast) {
    Messenger<>::AddListener("E", Callback<>::Keyed(&a, [] { throw std::runtime_error("boom"); }));
    Messenger<>::AddListener("E", Bind(&b, &Listener::OnEvent));
    // The exception reaches the broadcaster unchanged, and b, which comes later in the list, is
    // not called.
    EXPECT_THROW(Messenger<>::Broadcast("E"), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessengerTest, ReturningBroadcastInterleavesHandlersAndResults) {
    // The first template argument of Handler is the result type and the rest are parameters, so
    // this one belongs to Messenger<int> although it returns a value.
    Messenger<int>::AddListener("Ask", Handler<int, int>::Keyed(&a, [this](int v) {
        calls.push_back("h1");
        return v + 1;
    }));
    Messenger<int>::AddListener("Ask", Handler<int, int>::Keyed(&b, [this](int v) {
        calls.push_back("h2");
        return v * 10;
    }));
    // Each result is handed over before the next handler runs: 4 + 1 gives r5 right after h1, then
    // 4 * 10 gives r40 after h2.
    Messenger<int>::Broadcast<int>("Ask", 4, [this](int r) { calls.push_back("r" + std::to_string(r)); });
    EXPECT_EQ(calls, (MessageCalls{"h1", "r5", "h2", "r40"}));

    EXPECT_THROW(Messenger<int>::Broadcast<int>("Nobody", 4, [](int) {}, MessengerMode::REQUIRE_LISTENER),
                 BroadcastException);
    EXPECT_THROW(Messenger<int>::Broadcast<bool>("Ask", 4, [](bool) {}), BroadcastException)
        << "another result type is another signature";
    // The mismatch counts in the other direction as well: a plain broadcast does not reach
    // returning handlers, nor can a void handler join their list.
    EXPECT_THROW(Messenger<int>::Broadcast("Ask", 4), BroadcastException);
    EXPECT_THROW(Messenger<int>::AddListener("Ask", Bind(&a, &Listener::OnOne)), ListenerException);
}

// A component that subscribes while enabled, as the game's components do.
struct ScoreView : engine::Component {
    // Set by the test after AddComponent, so it must be filled in before the first broadcast that
    // reaches Show.
    MessageCalls* calls = nullptr;
    void OnEnable() override { Messenger<int, int>::AddListener(game::Message::OnSetScore, Bind(this, &ScoreView::Show)); }
    void OnDisable() override {
        // Builds an equal handler from the same object and method, so the component need not store
        // the one it subscribed.
        Messenger<int, int>::RemoveListener(game::Message::OnSetScore, Bind(this, &ScoreView::Show));
    }
    void Show(int score, int level) { calls->push_back(std::to_string(score) + "/" + std::to_string(level)); }
};

TEST_F(MessengerTest, ComponentsListenOnlyWhileEnabled) {
    engine::Scene scene;
    auto& view = scene.CreateObject("hud").AddComponent<ScoreView>();
    view.calls = &calls;
    Messenger<int, int>::Broadcast(game::Message::OnSetScore, 1, 2);
    view.SetEnabled(false);
    Messenger<int, int>::Broadcast(game::Message::OnSetScore, 3, 4);
    // Enabling again subscribes anew; the single "5/6" shows that the earlier subscription was not
    // left behind beside it.
    view.SetEnabled(true);
    Messenger<int, int>::Broadcast(game::Message::OnSetScore, 5, 6);
    EXPECT_EQ(calls, (MessageCalls{"1/2", "5/6"}));
}

TEST_F(MessengerTest, AComponentDestroyedDuringABroadcastIsNotCalledFromTheSnapshot) {
    engine::Scene scene;
    engine::GameObject* victim = nullptr;
    // Subscribed first so that it runs before the victim's handler. It captures victim by
    // reference because the object is created only afterwards, and the pointer is read when the
    // broadcast runs.
    Messenger<int, int>::AddListener(game::Message::OnSetScore, Handler<void, int, int>::Keyed(&scene, [&](int, int) {
                                         scene.DestroyImmediate(*victim);
                                     }));
    victim = &scene.CreateObject("victim");
    victim->AddComponent<ScoreView>().calls = &calls;  // subscribes behind the destroyer

    Messenger<int, int>::Broadcast(game::Message::OnSetScore, 1, 1);
    EXPECT_TRUE(calls.empty());
}

TEST(MessageNames, MatchTheEventTable) {
    using game::Message;
    EXPECT_STREQ(Message::PreGameStateChange, "PreGameStateChange");
    EXPECT_STREQ(Message::PostGameStateChange, "PostGameStateChange");
    // The text differs from the constant's name by the On prefix. Since names are matched exactly,
    // code that uses a literal must use this text.
    EXPECT_STREQ(Message::LockInput, "OnLockInput");
    EXPECT_STREQ(Message::OnGameSave, "OnGameSave");
    EXPECT_STREQ(Message::OnBlocksMerge, "OnBlocksMerge");
    EXPECT_STREQ(Message::OnSetScore, "OnSetScore");
    EXPECT_STREQ(Message::OnGridReset, "OnGridReset");
    EXPECT_STREQ(Message::OnPredictProgress, "OnPredictProgress");
}

}  // namespace
