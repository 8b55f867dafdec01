// The connection set: symmetric pairs, the sweep of AddConnections, the removals, and the
// board's link rebuild.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenService.h"
#include "game/board/BoardFixture.h"
#include "game/connections/Connection.h"
#include "game/connections/Link.h"

namespace game::testing {
namespace {

class LinkManagerTest : public BoardFixture {
protected:
    void SetUp() override {
        Build();
        Fill({{1, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {6, 7, 8, 9, 6}, {7, 8, 9, 6, 7}});
        a = block(0, 0);
        b = block(0, 1);
        c = block(1, 0);
    }
    bool Stored(Block* x, Block* y) { return links().GetLink(Connection(x, y)) != nullptr; }

    Block* a = nullptr;
    Block* b = nullptr;
    Block* c = nullptr;
};

TEST_F(LinkManagerTest, APairAndItsReverseAreOneConnection) {
    const ConnectionComparer same;
    EXPECT_TRUE(same.Equals(Connection(a, b), Connection(b, a)));
    EXPECT_EQ(same.GetHashCode(Connection(a, b)), same.GetHashCode(Connection(b, a)));
    EXPECT_FALSE(same.Equals(Connection(a, b), Connection(a, c)));
    links().AddConnection(a, b);
    Link* first = links().GetLink(Connection(b, a));
    ASSERT_NE(first, nullptr);
    links().AddConnection(b, a);
    EXPECT_EQ(links().connectionCount(), 1u);
    EXPECT_EQ(links().GetLink(Connection(a, b)), first);
    EXPECT_EQ(first->transform().parent(), &links().transform());
}

TEST_F(LinkManagerTest, AddConnectionsDropsWhatWasStoredBefore) {
    links().AddConnection(a, b);
    Link* old = links().GetLink(Connection(a, b));
    auto& pool = scene.System<engine::ObjectPool>();
    links().AddConnections(a, {b});
    EXPECT_EQ(links().connectionCount(), 0u) << "a stored pair is swept, not kept";
    // The swept link sinks for 0.1 s before the pool takes it back.
    EXPECT_TRUE(old->gameObject().activeSelf());
    StepTo(Now() + 0.05);
    EXPECT_LT(old->transform().position().y, Block::HeightForValue(1));
    StepTo(Now() + 0.07);
    EXPECT_FALSE(old->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(old->transform().position().y, LinkManager::kSinkHeight);
    EXPECT_EQ(pool.pooledCount(links().linkTemplate), 1u);
    links().AddConnection(a, b);
    EXPECT_TRUE(Stored(a, b));

    // A pair it stores itself stays, under the block's own transform.
    links().AddConnections(a, {c});
    EXPECT_FALSE(Stored(a, b));
    ASSERT_TRUE(Stored(a, c));
    EXPECT_EQ(links().GetLink(Connection(a, c))->transform().parent(), &a->transform());
    EXPECT_EQ(links().FindConnection(Connection(c, a))->GetLifeTime(), 0);
}

TEST_F(LinkManagerTest, RemoveConnectionExceptOneKeepsTheEqualPairEitherWay) {
    Block* d = block(1, 1);
    links().AddConnection(a, b);
    links().AddConnection(a, c);
    links().AddConnection(b, d);
    links().RemoveConnectionExceptOne(a, Connection(b, a));
    EXPECT_TRUE(Stored(a, b));
    EXPECT_FALSE(Stored(a, c));
    EXPECT_TRUE(Stored(b, d)) << "connections of other blocks stay";
    links().RemoveAllConnectionsForBlock(b);
    EXPECT_EQ(links().connectionCount(), 0u);
}

TEST_F(LinkManagerTest, RemovingWhatIsNotStoredDoesNothing) {
    links().AddConnection(a, b);
    const std::size_t tweens = engine::TweensOf(scene).activeCount();
    links().RemoveConnection(Connection(a, c));
    EXPECT_EQ(links().connectionCount(), 1u);
    EXPECT_EQ(engine::TweensOf(scene).activeCount(), tweens) << "no sink starts";
    EXPECT_EQ(links().GetLink(Connection(a, c)), nullptr);
}

TEST_F(LinkManagerTest, LinkSitsBetweenItsBlocksAtTheirHeightAlongItsLocalX) {
    links().AddConnection(c, a);  // c at column 1, a at column 0, both value 1
    Link* link = links().GetLink(Connection(a, c));
    ASSERT_NE(link, nullptr);
    const engine::Vec3 mid = (tile(0, 0).TilePosition() + tile(1, 0).TilePosition()) * 0.5f;
    EXPECT_NEAR(link->transform().position().x, mid.x, 1e-5f);
    EXPECT_NEAR(link->transform().position().z, mid.z, 1e-5f);
    EXPECT_FLOAT_EQ(link->transform().position().y, Block::HeightForValue(1));
    // Local x points from `to` (a) towards `from` (c), local y is world up.
    const engine::Vec3 x = link->transform().right();
    EXPECT_NEAR(x.x, 1.0f, 1e-5f);
    EXPECT_NEAR(x.z, 0.0f, 1e-5f);
    EXPECT_NEAR(link->transform().up().y, 1.0f, 1e-5f);
}

TEST_F(LinkManagerTest, RebuildStoresEachEqualPairOnceFromItsLaterVisitedEnd) {
    // The layout's equal pairs: (0,0)-(0,1), (0,0)-(1,0) and (1,2)-(2,2).
    links().AddConnection(a, c);  // an old link, swept by the rebuild
    links().AddConnection(b, c);  // a stale one that no longer joins equal neighbours
    grid().UpdateConnections();
    EXPECT_EQ(links().connectionCount(), 3u);
    EXPECT_FALSE(Stored(b, c));
    for (const Connection& k : links().StoredConnections())
        EXPECT_EQ(links().GetLink(k)->transform().parent(), &links().transform());
    // (1,2) is 3 and its right neighbour (2,2) is 3: `from` is the block of column 2.
    const Connection* k = links().FindConnection(Connection(block(1, 2), block(2, 2)));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->from.get(), block(2, 2));
    EXPECT_EQ(k->to.get(), block(1, 2));
    // Same column: `from` is the larger row.
    const Connection* v = links().FindConnection(Connection(block(0, 0), block(0, 1)));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->from.get(), block(0, 1));
}

// A rebuild after a turn remakes the links of the tiles that changed and their neighbours', as
// the whole rebuild would, and leaves every other link as it stands: the same pairs with the
// same ends, each under the link manager, and the untouched ones the very same links.
TEST_F(LinkManagerTest, RebuildRemakesOnlyTheLinksAroundWhatChanged) {
    Fill({{1, 1, 2, 2, 4}, {1, 1, 2, 4, 4}, {5, 4, 3, 3, 1}, {6, 6, 8, 9, 9}, {7, 8, 8, 6, 9}});
    grid().UpdateConnections();
    auto pairs = [this] {
        std::vector<std::pair<Block*, Block*>> list;
        for (const Connection& k : links().StoredConnections()) list.emplace_back(k.from.get(), k.to.get());
        std::sort(list.begin(), list.end());
        return list;
    };
    const auto before = pairs();
    ASSERT_EQ(before.size(), 14u);
    // The block at (0,0) leaves its links, as a block does when it falls or slides.
    Block* left = block(0, 0);
    links().RemoveAllConnectionsForBlock(left);
    const Link* far = links().GetLink(Connection(block(3, 3), block(3, 4)));
    const Link* near = links().GetLink(Connection(block(0, 1), block(1, 1)));
    ASSERT_TRUE(far && near);
    grid().UpdateConnections();
    EXPECT_EQ(pairs(), before);
    EXPECT_EQ(links().GetLink(Connection(block(3, 3), block(3, 4))), far) << "a link far from the change was remade";
    EXPECT_NE(links().GetLink(Connection(block(0, 1), block(1, 1))), near)
        << "the changed block's neighbours go through the rebuild's steps, their links remade as in a whole rebuild";
    for (const Connection& k : links().StoredConnections())
        EXPECT_EQ(links().GetLink(k)->transform().parent(), &links().transform());
}

}  // namespace
}  // namespace game::testing
