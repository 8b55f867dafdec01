// The event bus's table and its rule checks with their fixed messages.
#include "game/events/MessengerInternal.h"

#include "engine/core/SceneContext.h"

namespace game {

// Holds each event name's listener list and makes the checks that the header's templates call
// around every change. AddListener runs OnListenerAdding before it touches the table;
// RemoveListener runs OnListenerRemoving, erases the handler, then calls OnListenerRemoved. The
// checks throw before anything is changed, so a refused call leaves the table as it was.
struct MessengerInternal::EventTable {
    std::map<std::string, Entry> entries;
};

// One table per scene: a scene's components hear only their own scene's broadcasts.
std::map<std::string, MessengerInternal::Entry>& MessengerInternal::eventTable() {
    return engine::SceneContext::Current().Get<EventTable>().entries;
}

void MessengerInternal::OnBroadcasting(const std::string& eventType, MessengerMode mode) {
    // Being in the table is enough, because OnListenerRemoved drops emptied names. Handlers whose
    // target is gone still count here; Broadcast skips them later.
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().contains(eventType))
        throw BroadcastException("Broadcasting message " + eventType + " but no listener found.");
}

void MessengerInternal::OnListenerAdding(const std::string& eventType, const std::type_info& type,
                                         const std::string& typeName) {
    auto it = eventTable().find(eventType);
    // A name without handlers has no fixed signature yet, so a handler of whatever type may come
    // first.
    if (it == eventTable().end() || !it->second.list || it->second.list->empty()) return;
    const ListBase& list = *it->second.list;
    // AddListener's static_cast relies on this. The type includes the result type, so a
    // bool-returning handler cannot join void ones.
    if (list.type() != type)
        throw ListenerException("Attempting to add listener with inconsistent signature for event type " + eventType +
                                ". Current listeners have type " + list.typeName() +
                                " and listener being added has type " + typeName);
}

void MessengerInternal::OnListenerRemoving(const std::string& eventType, const std::type_info& type,
                                           const std::string& typeName) {
    auto it = eventTable().find(eventType);
    if (it == eventTable().end())
        throw ListenerException("Attempting to remove listener for type " + eventType +
                                " but Messenger doesn't know about this event type.");
    // RemoveListener dereferences the list right after this check. A handler of the right type
    // that isn't in the list passes and removes nothing.
    if (!it->second.list || it->second.list->empty())
        throw ListenerException("Attempting to remove listener with for event type " + eventType +
                                " but current listener is null.");
    const ListBase& list = *it->second.list;
    if (list.type() != type)
        throw ListenerException("Attempting to remove listener with inconsistent signature for event type " +
                                eventType + ". Current listeners have type " + list.typeName() +
                                " and listener being removed has type " + typeName);
}

void MessengerInternal::OnListenerRemoved(const std::string& eventType) {
    auto it = eventTable().find(eventType);
    // Dropping the name with its last handler also lets it be subscribed again with another
    // signature.
    if (it != eventTable().end() && (!it->second.list || it->second.list->empty())) eventTable().erase(it);
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(
    const std::string& eventType) {
    // Returned rather than thrown: GetInvocationList throws it when its dynamic_cast fails.
    return BroadcastException("Broadcasting message " + eventType +
                              " but listeners have a different signature than the broadcaster.");
}

void MessengerInternal::Cleanup() { eventTable().clear(); }

}  // namespace game
