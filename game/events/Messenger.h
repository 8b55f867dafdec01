// The event bus's front: Messenger<> for events without arguments, Messenger<T>, Messenger<T, U>
// and Messenger<T, U, V> for typed ones, all forwarding to MessengerInternal's one table.
#pragma once

#include <functional>
#include <string>

#include "game/events/Handler.h"
#include "game/events/MessengerInternal.h"
#include "game/events/MessengerMode.h"

namespace game {

// One variadic template stands for the four front classes; the argument-less one is Messenger<>.
// A component subscribes while enabled and hands over an equal handler to unsubscribe:
//   void OnEnable() override  { Messenger<int, int>::AddListener(Message::OnSetScore, Bind(this, &Panel::UpdateProgress)); }
//   void OnDisable() override { Messenger<int, int>::RemoveListener(Message::OnSetScore, Bind(this, &Panel::UpdateProgress)); }
//   Messenger<int, int>::Broadcast(Message::OnSetScore, scoreInLevel, level);
// Handler parameter types must be exactly the Messenger's argument types.
template <class... Args>
class Messenger {
    static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");

public:
    Messenger() = delete;

    // R is void for a plain handler, the result type for a returning one.
    template <class R>
    static void AddListener(const std::string& eventType, Handler<R, Args...> handler) {
        MessengerInternal::AddListener(eventType, std::move(handler));
    }
    template <class R>
    static void RemoveListener(const std::string& eventType, const Handler<R, Args...>& handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }

    static void Broadcast(const std::string& eventType, Args... args) {
        Broadcast(eventType, args..., MessengerInternal::DEFAULT_MODE);
    }
    static void Broadcast(const std::string& eventType, Args... args, MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        for (const auto& handler : MessengerInternal::GetInvocationList<Callback<Args...>>(eventType))
            if (handler.targetAlive()) handler(args...);
    }

    // Calls the returning handlers; each result goes to returnCall before the next handler runs.
    // R is named at the call: Messenger<int>::Broadcast<bool>(name, 3, onResult).
    template <class R>
    static void Broadcast(const std::string& eventType, Args... args, const std::function<void(R)>& returnCall) {
        Broadcast<R>(eventType, args..., returnCall, MessengerInternal::DEFAULT_MODE);
    }
    template <class R>
    static void Broadcast(const std::string& eventType, Args... args, const std::function<void(R)>& returnCall,
                          MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        for (const auto& handler : MessengerInternal::GetInvocationList<Handler<R, Args...>>(eventType))
            if (handler.targetAlive()) returnCall(handler(args...));
    }
};

}  // namespace game
