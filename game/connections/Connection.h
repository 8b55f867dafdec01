// An unordered pair of adjacent equal-valued blocks, with the sweep mark the link rebuild uses.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/Block.h"

namespace game {

class Connection {
public:
    Connection() = default;
    Connection(Block* newFrom, Block* newTo);

    int GetLifeTime() const { return _lifeTime; }
    int LifeTime() const { return _lifeTime; }
    void SetLifeTime(int lifeTime) { _lifeTime = lifeTime; }
    // The value that both ends carry.
    int GetValue() const;

    engine::Vec3 GetLinkPosition() const;
    engine::Vec3 GetLinkDirection() const;
    bool HasBlock(const Block* block) const;

    // The ends as they were when the connection was made, whether or not they still live:
    // the identity that the connection set hashes, which must not change while it is stored.
    const Block* fromIdentity() const { return fromIdentity_; }
    const Block* toIdentity() const { return toIdentity_; }

    engine::Ref<Block> from;
    engine::Ref<Block> to;

private:
    int _lifeTime = 0;
    const Block* fromIdentity_ = nullptr;
    const Block* toIdentity_ = nullptr;
};

// Equality of the connection set's keys: a pair and its reverse are the same connection.
// The hash gives a pair and its reverse the same value, so lookups need not scan every key.
struct ConnectionComparer {
    bool Equals(const Connection& x, const Connection& y) const;
    std::size_t GetHashCode(const Connection& obj) const;

    bool operator()(const Connection& x, const Connection& y) const { return Equals(x, y); }
    std::size_t operator()(const Connection& obj) const { return GetHashCode(obj); }
};

}  // namespace game
