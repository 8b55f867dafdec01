// Connection set upkeep. Every remove operation first takes its list and then removes one by
// one, so the set may change under the loop.
#include "game/connections/LinkManager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StableSort.h"
#include "game/board/Block.h"
#include "game/board/Pooling.h"
#include "game/connections/Link.h"

namespace game {

namespace {

// Local x along the line from `to` towards `from`, local y world up.
engine::Quat LinkRotation(engine::Vec3 direction) {
    engine::Vec3 x = -direction;
    // Flattened so the link lies level even when its two ends differ in height.
    x.y = 0.0f;
    const float length = glm::length(x);
    // Ends at the same spot, or one straight above the other, leave no direction to follow; this
    // also avoids a division by zero.
    if (length <= 0.0f) return engine::kIdentity;
    x /= length;
    const engine::Vec3 y = engine::kUp;
    // The order of the cross product keeps the axes right-handed, as a rotation matrix needs: x
    // (1,0,0) with y (0,1,0) gives z (0,0,1), which is no turn at all.
    const engine::Vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace

// Null means either that the pair is not stored or that it is stored without a live link;
// FindConnection tells the two apart.
Link* LinkManager::GetLink(const Connection& connection) const {
    auto it = _actualConnections.find(connection);
    return it == _actualConnections.end() ? nullptr : it->second.link.get();
}

// The pointer leads into the table itself and holds only until that connection is removed.
const Connection* LinkManager::FindConnection(const Connection& connection) const {
    auto it = _actualConnections.find(connection);
    return it == _actualConnections.end() ? nullptr : &it->second.connection;
}

// Equal counts plus every pair of `to` found means the two sets match, provided `to` names no
// block twice.
bool LinkManager::StoresExactly(Block* from, const std::vector<Block*>& to) const {
    auto it = byBlock_.find(from);
    const std::size_t stored = it == byBlock_.end() ? 0 : it->second.size();
    if (stored != to.size()) return false;
    for (Block* b : to)
        if (_actualConnections.count(Connection(from, b)) == 0) return false;
    return true;
}

void LinkManager::AddConnection(Block* from, Block* to) {
    const Connection c(from, to);
    if (_actualConnections.count(c) != 0) return;
    // The link hangs under the manager here, whereas AddConnections puts it under `from`, so that
    // it travels with that block.
    Store(c, &transform());
}

void LinkManager::AddConnections(Block* from, const std::vector<Block*>& to) {
    // Raising must come before storing: new pairs then keep lifetime 0 and survive the sweep. With
    // A-B stored, a call for A with {B, C} raises A-B to 1, skips it as already stored, adds A-C
    // at 0, and the sweep leaves only A-C.
    UpdateConnectionsForBlock(from);
    for (Block* b : to) {
        const Connection c(from, b);
        if (_actualConnections.count(c) != 0) continue;
        Store(c, from ? &from->transform() : &transform());
    }
    RemoveConnections();
}

void LinkManager::UpdateConnectionsForBlock(Block* block) {
    auto it = byBlock_.find(block);
    if (it == byBlock_.end()) return;
    for (Entry* e : it->second) {
        Connection& stored = e->connection;
        // The lists are keyed by address, which a later block may reuse; HasBlock compares the
        // live ends, so a destroyed block's connection is not taken for the new one's.
        if (!stored.HasBlock(block)) continue;
        stored.SetLifeTime(stored.LifeTime() + 1);
        raised_.push_back(stored);
    }
}

void LinkManager::RemoveConnections() {
    std::vector<const Entry*> due;
    for (const Connection& c : raised_) {
        auto it = _actualConnections.find(c);
        // The lifetime is read from the table, not from the raised copy: a pair removed and stored
        // again since then is back at 0 and stays.
        if (it == _actualConnections.end() || it->second.connection.LifeTime() <= 0) continue;
        // A pair raised from both of its ends is in raised_ twice but is due once.
        if (std::find(due.begin(), due.end(), &it->second) == due.end()) due.push_back(&it->second);
    }
    raised_.clear();
    SortByOrder(due);
    std::vector<Connection> list;
    list.reserve(due.size());
    // Copied by value because RemoveConnection destroys the entry that each pointer leads to.
    for (const Entry* e : due) list.push_back(e->connection);
    for (const Connection& c : list) RemoveConnection(c);
}

void LinkManager::RemoveConnection(const Connection& connection) {
    auto it = _actualConnections.find(connection);
    if (it == _actualConnections.end()) return;
    Link* link = it->second.link.get();
    // Link and connection are taken out before Erase destroys the entry. The pair is then free to
    // be stored again, with a new link, while the old one still sinks.
    const Connection removed = it->second.connection;
    Erase(it);
    if (link) Sink(removed, *link);
}

void LinkManager::RemoveAllConnectionsForBlock(Block* block) {
    for (const Connection& c : ConnectionsOf(block)) Withdraw(c);
    // The null check matters: DropSinking(nullptr) would send back the sinking links of all
    // blocks.
    if (block) DropSinking(block);
}

void LinkManager::RemoveConnectionExceptOne(Block* from, const Connection& connection) {
    const ConnectionComparer same;
    for (const Connection& c : ConnectionsOf(from))
        if (!same.Equals(c, connection)) Withdraw(c);
    if (from) DropSinking(from);
}

// At fast speed a block is gone before a sink would end.
void LinkManager::Withdraw(const Connection& connection) {
    auto it = _actualConnections.find(connection);
    if (it == _actualConnections.end()) return;
    Link* link = it->second.link.get();
    Erase(it);
    if (!link) return;
    link->Stop();
    ReturnToPool(link->gameObject());
}

void LinkManager::RemoveAllConnections() {
    const std::vector<const Entry*> all = EntriesInOrder();
    // The links are collected first because clearing the table destroys the entries that hold
    // them.
    std::vector<engine::Ref<Link>> links;
    links.reserve(all.size());
    for (const Entry* e : all) links.push_back(e->link);
    _actualConnections.clear();
    byBlock_.clear();
    raised_.clear();
    DropSinking(nullptr);
    for (const engine::Ref<Link>& link : links)
        if (Link* l = link.get()) {
            l->Stop();
            ReturnToPool(l->gameObject());
        }
}

// The table is keyed by connection; the order in which the connections were stored is what
// removals and the stored list follow.
void LinkManager::SortByOrder(std::vector<const Entry*>& entries) {
    engine::StableSort(entries, [](const Entry* a, const Entry* b) { return a->order < b->order; });
}

std::vector<const LinkManager::Entry*> LinkManager::EntriesInOrder() const {
    std::vector<const Entry*> all;
    all.reserve(_actualConnections.size());
    // An unordered map is walked in no useful order, so the entries are sorted by their order
    // number afterwards.
    for (const auto& [key, entry] : _actualConnections) all.push_back(&entry);
    SortByOrder(all);
    return all;
}

std::vector<Connection> LinkManager::StoredConnections() const {
    const std::vector<const Entry*> all = EntriesInOrder();
    std::vector<Connection> list;
    list.reserve(all.size());
    for (const Entry* e : all) list.push_back(e->connection);
    return list;
}

void LinkManager::Store(const Connection& c, engine::Transform* parent) {
    // The link is placed before the table is consulted, so callers first check that the pair is
    // not stored yet.
    Link* link = PlaceLink(c, parent);
    auto [it, inserted] = _actualConnections.emplace(c, Entry{c, engine::Ref<Link>(link), nextOrder_++});
    if (!inserted) return;
    // byBlock_ may keep this address because an unordered_map never moves its elements, even when
    // it rehashes; it holds until the entry is erased.
    Entry* entry = &it->second;
    byBlock_[c.fromIdentity()].push_back(entry);
    // A connection with the same block at both ends is listed once.
    if (c.toIdentity() != c.fromIdentity()) byBlock_[c.toIdentity()].push_back(entry);
}

Link* LinkManager::PlaceLink(const Connection& c, engine::Transform* parent) {
    // Without a template the connection is still stored, with an empty link, so the set stays
    // right and only the picture is lacking.
    if (!linkTemplate) {
        engine::Log::Error("LinkManager: no link template; the connection has no link.");
        return nullptr;
    }
    engine::GameObject* copy =
        SpawnFromPool(scene(), linkTemplate, c.GetLinkPosition(), LinkRotation(c.GetLinkDirection()), parent);
    Link* link = copy ? copy->GetComponent<Link>() : nullptr;
    if (link) link->SetupLink(c.GetValue());
    return link;
}

void LinkManager::Erase(Map::iterator it) {
    const Entry* entry = &it->second;
    // The entry leaves both lists before the table drops it, or byBlock_ would keep a dangling
    // pointer. The identities serve as keys because they stay the same after a block is destroyed.
    for (const Block* end : {it->second.connection.fromIdentity(), it->second.connection.toIdentity()}) {
        auto found = byBlock_.find(end);
        if (found == byBlock_.end()) continue;
        auto& list = found->second;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        // Emptied lists go too, so byBlock_ does not grow with blocks that no longer have
        // connections.
        if (list.empty()) byBlock_.erase(found);
    }
    _actualConnections.erase(it);
}

std::vector<Connection> LinkManager::ConnectionsOf(const Block* block) const {
    std::vector<Connection> list;
    auto it = byBlock_.find(block);
    if (it == byBlock_.end()) return list;
    // Each end's list is kept in the order the connections were stored.
    for (const Entry* e : it->second)
        if (e->connection.HasBlock(block)) list.push_back(e->connection);
    return list;
}

// A link made under a block sinks under the link manager instead, where it stands: the block
// may set off before the sink ends, and would carry the link along.
void LinkManager::Sink(const Connection& connection, Link& link) {
    link.transform().SetParent(&transform(), true);
    // The callback holds references rather than pointers, since link or manager may be destroyed
    // before the sink ends.
    engine::Ref<Link> sinking(link);
    engine::Ref<LinkManager> self(*this);
    sinking_.push_back({connection, sinking});
    link.Sink(kSinkHeight, kSinkTime, [sinking, self] {
        Link* l = sinking.get();
        // The record goes before the link returns to the pool, so sinking_ does not go on listing
        // a link that is free for reuse.
        if (LinkManager* m = self.get()) m->Sunk(l);
        if (l) ReturnToPool(l->gameObject());
    });
}

void LinkManager::Sunk(const Link* link) {
    // Records whose link has been destroyed are cleared out on the same pass.
    sinking_.erase(std::remove_if(sinking_.begin(), sinking_.end(),
                                  [link](const SinkingLink& s) { return !s.link || s.link.get() == link; }),
                   sinking_.end());
}

void LinkManager::DropSinking(const Block* block) {
    std::vector<engine::Ref<Link>> dropped;
    auto keep = std::remove_if(sinking_.begin(), sinking_.end(), [&](const SinkingLink& s) {
        // Compared by identity, so a sinking link is still found when its block has already been
        // destroyed.
        const bool ends = !block || s.connection.fromIdentity() == block || s.connection.toIdentity() == block;
        if (ends || !s.link) dropped.push_back(s.link);
        return ends || !s.link;
    });
    sinking_.erase(keep, sinking_.end());
    // A link the pool took back some other way may already show another connection.
    for (const engine::Ref<Link>& link : dropped)
        if (Link* l = link.get(); l && l->motion() == Link::Motion::Sink) {
            // Stopping skips the sink's completion, which would otherwise return the same link to
            // the pool a second time.
            l->Stop();
            ReturnToPool(l->gameObject());
        }
}

}  // namespace game
