// Connection geometry and the symmetric equality of the connection set.
#include "game/connections/Connection.h"

#include <cstdint>

#include <glm/geometric.hpp>

namespace game {

Connection::Connection(Block* newFrom, Block* newTo)
    : from(newFrom), to(newTo), fromIdentity_(newFrom), toIdentity_(newTo) {}

int Connection::GetValue() const {
    const Block* f = from.get();
    return f ? f->value : -1;
}

engine::Vec3 Connection::GetLinkPosition() const {
    const engine::Vec3 a = from ? from->transform().position() : engine::Vec3{0.0f};
    const engine::Vec3 b = to ? to->transform().position() : engine::Vec3{0.0f};
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

engine::Vec3 Connection::GetLinkDirection() const {
    const engine::Vec3 a = from ? from->transform().position() : engine::Vec3{0.0f};
    const engine::Vec3 b = to ? to->transform().position() : engine::Vec3{0.0f};
    const engine::Vec3 d = b - a;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : engine::Vec3{0.0f};
}

bool Connection::HasBlock(const Block* block) const { return from.get() == block || to.get() == block; }

bool ConnectionComparer::Equals(const Connection& x, const Connection& y) const {
    const Block* xf = x.from.get();
    const Block* xt = x.to.get();
    const Block* yf = y.from.get();
    const Block* yt = y.to.get();
    return (xf == yf && xt == yt) || (xf == yt && xt == yf);
}

namespace {
// Blocks sit at regularly spaced addresses; mixing each end's address first keeps pairs from
// piling into a few buckets.
std::uint64_t Mix(const Block* block) {
    std::uint64_t x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(block));
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

std::size_t ConnectionComparer::GetHashCode(const Connection& obj) const {
    // A sum is the same for a pair and its reverse.
    return static_cast<std::size_t>(Mix(obj.fromIdentity()) + Mix(obj.toIdentity()));
}

}  // namespace game
