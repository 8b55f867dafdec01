// The set of connections between adjacent equal blocks, each with the link that shows it.
// Links come from the object pool when a connection is stored and sink back into it when the
// connection is removed, or go back at once where a block moves away from its link. A sinking
// link is still kept here, by its blocks, so that it too goes at once when one of them moves or
// the board is cleared: otherwise it would stand on where the block was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/connections/Connection.h"

namespace engine {
class Transform;
}

namespace game {

class Block;
class Link;

class LinkManager : public engine::Component {
public:
    // The seconds a removed link takes to sink before it goes back to the pool, and its depth.
    static constexpr float kSinkTime = 0.1f;
    static constexpr float kSinkHeight = -2.5f;

    Link* GetLink(const Connection& connection) const;
    void AddConnection(Block* from, Block* to);
    // Stores the pairs (from, b) that are not yet stored, then removes every connection of
    // `from` that existed before the call.
    void AddConnections(Block* from, const std::vector<Block*>& to);
    void UpdateConnectionsForBlock(Block* block);
    void RemoveConnections();
    void RemoveConnection(const Connection& connection);
    // Removes the connection and sends its link back to the pool now, without the sink: for a
    // link whose block moves away from it, where a sinking link would be left standing alone.
    void Withdraw(const Connection& connection);
    // The links of a block that starts to move go at once, without the sink, sinking ones too.
    void RemoveAllConnectionsForBlock(Block* block);
    // Removes every connection of `from` but the one equal to `connection`, at once, and sends
    // back every sinking link of `from`.
    void RemoveConnectionExceptOne(Block* from, const Connection& connection);
    // Every link back to the pool at once, without the sink, sinking ones too.
    void RemoveAllConnections();
    // The links sinking away now, each with the connection it showed.
    std::size_t sinkingCount() const { return sinking_.size(); }

    // Reading the set, for the driver and tests: the number stored, and the stored connections
    // in the order they were stored.
    std::size_t connectionCount() const { return _actualConnections.size(); }
    std::vector<Connection> StoredConnections() const;
    // The stored connection equal to `connection`, or none.
    const Connection* FindConnection(const Connection& connection) const;
    // Whether the connections stored for `from` are exactly the pairs (from, b) of `to`.
    bool StoresExactly(Block* from, const std::vector<Block*>& to) const;

    engine::TemplatePtr linkTemplate;

private:
    struct Entry {
        Connection connection;
        engine::Ref<Link> link;
        std::uint64_t order = 0;
    };
    using Map = std::unordered_map<Connection, Entry, ConnectionComparer, ConnectionComparer>;

    void Store(const Connection& c, engine::Transform* parent);
    Link* PlaceLink(const Connection& c, engine::Transform* parent);
    void Erase(Map::iterator it);
    // The stored connections that involve the block, in the order they were stored.
    std::vector<Connection> ConnectionsOf(const Block* block) const;
    void Sink(const Connection& connection, Link& link);
    // Sends back at once the sinking links that involve the block (all of them for nullptr).
    void DropSinking(const Block* block);
    void Sunk(const Link* link);
    static void SortByOrder(std::vector<const Entry*>& entries);
    // Every stored entry, in the order the connections were stored.
    std::vector<const Entry*> EntriesInOrder() const;

    Map _actualConnections;
    // Every stored connection under each of its two ends, so a block's connections are found
    // without scanning the whole set.
    std::unordered_map<const Block*, std::vector<Entry*>> byBlock_;
    // Connections whose lifetime was raised: the only ones that can be above 0.
    std::vector<Connection> raised_;
    std::uint64_t nextOrder_ = 0;
    struct SinkingLink {
        Connection connection;
        engine::Ref<Link> link;
    };
    std::vector<SinkingLink> sinking_;
};

}  // namespace game
