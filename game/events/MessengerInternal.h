// The event bus's table of named handler lists, one per scene, and every rule it checks.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "game/events/Handler.h"
#include "game/events/MessengerMode.h"

namespace game {

class MessengerInternal {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;

    MessengerInternal() = delete;

    template <class H>
    static void AddListener(const std::string& eventType, H handler) {
        OnListenerAdding(eventType, typeid(H), H::TypeName());
        Entry& entry = eventTable()[eventType];
        if (!entry.list || entry.list->type() != typeid(H)) entry.list = std::make_unique<List<H>>();
        static_cast<List<H>&>(*entry.list).handlers.push_back(std::move(handler));
    }

    template <class H>
    static void RemoveListener(const std::string& eventType, const H& handler) {
        OnListenerRemoving(eventType, typeid(H), H::TypeName());
        auto& handlers = static_cast<List<H>&>(*eventTable().at(eventType).list).handlers;
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (*it == handler) {
                handlers.erase(std::next(it).base());
                break;
            }
        }
        OnListenerRemoved(eventType);
    }

    // Throws when the mode requires a listener and the name has none.
    static void OnBroadcasting(const std::string& eventType, MessengerMode mode);

    // A copy of the name's handlers, so that changes made by a handler leave this call's
    // list alone. Throws when the listeners were subscribed with another signature.
    template <class H>
    static std::vector<H> GetInvocationList(const std::string& eventType) {
        auto& table = eventTable();
        auto it = table.find(eventType);
        if (it == table.end() || !it->second.list) return {};
        auto* list = dynamic_cast<const List<H>*>(it->second.list.get());
        if (!list) throw CreateBroadcastSignatureException(eventType);
        return list->handlers;
    }

    static void OnListenerAdding(const std::string& eventType, const std::type_info& type,
                                 const std::string& typeName);
    static void OnListenerRemoving(const std::string& eventType, const std::type_info& type,
                                   const std::string& typeName);
    static void OnListenerRemoved(const std::string& eventType);
    static BroadcastException CreateBroadcastSignatureException(const std::string& eventType);

    // Empties the current scene's table. Only tests call it, so that each starts from a fresh bus.
    static void Cleanup();

private:
    struct ListBase {
        virtual ~ListBase() = default;
        virtual bool empty() const = 0;
        virtual const std::type_info& type() const = 0;
        virtual const std::string& typeName() const = 0;
    };
    template <class H>
    struct List final : ListBase {
        bool empty() const override { return handlers.empty(); }
        const std::type_info& type() const override { return typeid(H); }
        const std::string& typeName() const override { return H::TypeName(); }
        std::vector<H> handlers;
    };
    // A name's combined handler; no list yet means no handler type yet.
    struct Entry {
        std::unique_ptr<ListBase> list;
    };
    struct EventTable;

    static std::map<std::string, Entry>& eventTable();
};

}  // namespace game
