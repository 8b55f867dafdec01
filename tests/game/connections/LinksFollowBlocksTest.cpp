// Links never left without their blocks: a new round (retry, clear all data) started at any
// moment of a merge turn or its refill, and every frame of a turn, at the frame steps phones give.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "game/board/BoardFixture.h"
#include "game/connections/Connection.h"
#include "game/connections/Link.h"
#include "game/flow/FlowFixture.h"
#include "game/settings/SettingsManager.h"

namespace game::testing {
namespace {

// A group of 3s around (2,2) that a tap on (2,2) merges, and below them columns that fall.
const Layout kGroup{{1, 2, 1, 2, 1}, {2, 1, 3, 1, 2}, {1, 3, 3, 2, 1}, {2, 3, 3, 1, 2}, {1, 2, 1, 2, 1}};
// The board the new round loads: every block a 2, so every pair of neighbours is linked.
const Layout kAllTwos(5, std::vector<int>(5, 2));

class LinksFollowBlocksTest : public BoardFixture {
protected:
    // The game's own move time, at which a link's slide is shorter than its block's by most.
    LinksFollowBlocksTest() {
        auto config = std::make_shared<GameplayConfiguration>(*TestGameplay());
        config->blockMovementTime = 0.12f;
        GameplayConfiguration::SetInstance(config);
    }

    // What is wrong with the links on show now, or empty: every link drawn belongs to a stored
    // connection, and once the board is still it stands whole between its two resting blocks.
    std::string Faults() {
        std::ostringstream out;
        std::size_t shown = 0;
        for (Link* link : scene.FindObjectsOfType<Link>()) {
            ++shown;
            bool stored = false;
            for (const Connection& c : links().StoredConnections()) stored = stored || links().GetLink(c) == link;
            if (!stored) out << "a link drawn at " << Describe(link->transform().position()) << " belongs to no connection; ";
        }
        if (shown != links().connectionCount()) out << shown << " links drawn for " << links().connectionCount() << " connections; ";
        for (const Connection& c : links().StoredConnections()) {
            const Link* link = links().GetLink(c);
            if (!link || !c.from || !c.to) {
                out << "a connection without its link or blocks; ";
                continue;
            }
            const engine::Vec3 a = c.from->transform().position(), b = c.to->transform().position();
            const engine::Vec3 mid = (a + b) * 0.5f, at = link->transform().position();
            if (glm::distance(engine::Vec3(at.x, 0, at.z), engine::Vec3(mid.x, 0, mid.z)) > 1e-3f)
                out << "the link of " << Describe(a) << " and " << Describe(b) << " stands at " << Describe(at) << "; ";
            if (std::abs(link->transform().localScale().x - linkScale) > 1e-3f)
                out << "the link of " << Describe(a) << " and " << Describe(b) << " is " << link->transform().localScale().x << " long; ";
        }
        return out.str();
    }
    // A link drawn for no stored connection is one sinking away under the fresh link that a
    // rebuild put in its place, or inside a block that hides it; any other stands alone.
    std::string Strays() {
        std::ostringstream out;
        for (Link* link : scene.FindObjectsOfType<Link>()) {
            const engine::Vec3 at = link->transform().position();
            const bool sunk = at.y < LinkManager::kSinkHeight + 0.02f;
            bool stored = false, covered = sunk || InsideABlock(at);
            for (const Connection& c : links().StoredConnections()) {
                const Link* kept = links().GetLink(c);
                stored = stored || kept == link;
                if (kept && kept != link) {
                    const engine::Vec3 k = kept->transform().position();
                    covered = covered || glm::distance(engine::Vec3(k.x, 0, k.z), engine::Vec3(at.x, 0, at.z)) < 1e-3f;
                }
            }
            if (!stored && !covered) out << "a link left alone at " << Describe(at) << "; ";
        }
        return out.str();
    }
    // Every link drawn, measured from its ends against the blocks where they are: a sliding one
    // keeps both ends inside blocks of its value, any other (a sinking one too) stands centre to
    // centre between two equal blocks that are not moving.
    std::string Geometry() {
        std::ostringstream out;
        for (Link* link : scene.FindObjectsOfType<Link>()) {
            const engine::Transform& t = link->transform();
            for (const engine::Vec3 end : {t.TransformPoint({-0.5f, 0.0f, 0.0f}), t.TransformPoint({0.5f, 0.0f, 0.0f})}) {
                const bool sliding = link->motion() == Link::Motion::Slide;
                const Block* at = BlockAt(end, sliding ? Block::kBodyHalfWidth : 0.01f, link->shownValue());
                if (!at)
                    out << "a link's end at " << Describe(end) << " is on no block of its value; ";
                else if (!sliding && at->IsInMotion())
                    out << "a link's end at " << Describe(end) << " is on a moving block; ";
            }
        }
        return out.str();
    }
    Block* BlockAt(engine::Vec3 at, float reach, int value) {
        for (Block* b : scene.FindObjectsOfType<Block>()) {
            const engine::Vec3 p = b->transform().position();
            if (b->value == value && std::abs(p.x - at.x) <= reach && std::abs(p.z - at.z) <= reach) return b;
        }
        return nullptr;
    }
    // The first tile a tap would merge, if any.
    Tile* Mergable() {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                if (grid().IsTileMergable(tile(c, r))) return &tile(c, r);
        return nullptr;
    }
    bool InsideABlock(engine::Vec3 at) {
        for (Block* b : scene.FindObjectsOfType<Block>()) {
            const engine::Vec3 p = b->transform().position();
            if (std::abs(p.x - at.x) < 0.4f && std::abs(p.z - at.z) < 0.4f) return true;
        }
        return false;
    }
    static std::string Describe(engine::Vec3 p) {
        std::ostringstream out;
        out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
        return out.str();
    }

    float linkScale = 1.0f;
};

// A new round at `after` seconds of a turn on (2,2): while the links slide, while the group's
// blocks arrive, while the refill falls and enters, after it.
class NewRoundMidTurnTest : public LinksFollowBlocksTest,
                            public ::testing::WithParamInterface<std::tuple<double, bool, double>> {};

TEST_P(NewRoundMidTurnTest, LeavesEveryLinkOnItsBlocks) {
    const auto [after, twoSided, step] = GetParam();
    dt = step;
    HostStandIn& h = StartRound(kGroup);
    h.twoSided = twoSided;
    Settle();
    linkScale = parts.linkManager->linkTemplate->scale.x;
    ASSERT_EQ(Faults(), "");

    Tap(2, 2);
    Step(after);
    h.progress.tiles = SavedBoard(kAllTwos);
    Messenger<>::Broadcast(Message::OnGridReset);
    Settle();
    Step(1.0);
    EXPECT_EQ(links().connectionCount(), 40u);
    EXPECT_EQ(Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(Moments, NewRoundMidTurnTest,
                         ::testing::Combine(::testing::Values(0.05, 0.15, 0.25, 0.35, 0.45, 0.6, 0.9, 1.3),
                                            ::testing::Bool(), ::testing::Values(1.0 / 60, 0.07)));

// Every frame of a turn on (2,2), at normal and fast speed: a link goes the moment a block it
// joins starts to move away (to fall, or to slide into another than the link's), not after.
class EveryFrameOfATurnTest : public LinksFollowBlocksTest,
                              public ::testing::WithParamInterface<std::tuple<bool, bool, double>> {};

TEST_P(EveryFrameOfATurnTest, ShowsNoLinkLeftAlone) {
    const auto [fast, twoSided, step] = GetParam();
    dt = step;
    if (fast) {
        engine::DataFolder::Set(flowtest::FreshFolder("links-fast"));
        scene.CreateObject("SettingsManager").AddComponent<SettingsManager>().Set(setting::kSpeed, 1);
    }
    HostStandIn& h = StartRound(kGroup);
    h.twoSided = twoSided;
    Settle();
    Tap(2, 2);
    const double end = Now() + 4.0;
    std::string first;
    double when = 0;
    while (Now() < end && first.empty()) {
        scene.Step(dt);
        first = Strays() + Geometry();
        when = Now();
    }
    EXPECT_EQ(first, "") << "at " << when << " s";
}

INSTANTIATE_TEST_SUITE_P(Speeds, EveryFrameOfATurnTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Values(1.0 / 60, 1.0 / 144)));

// Taps as quick as the board takes them, each in the frame the last turn ends, while the links
// that its rebuild replaced still sink: frame by frame, at normal and fast speed, no link piece
// stands where a block has left (in an emptied tile, or floating after a merging block).
class QuickTapsTest : public LinksFollowBlocksTest, public ::testing::WithParamInterface<std::tuple<bool, bool, double>> {};

TEST_P(QuickTapsTest, NoLinkOutlivesTheBlocksAtItsEnds) {
    const auto [fast, twoSided, step] = GetParam();
    dt = step;
    if (fast) {
        engine::DataFolder::Set(flowtest::FreshFolder("links-quick"));
        scene.CreateObject("SettingsManager").AddComponent<SettingsManager>().Set(setting::kSpeed, 1);
    }
    HostStandIn& h = StartRound(kGroup);
    h.twoSided = twoSided;
    Settle();
    std::string first;
    double when = 0;
    for (int turn = 0; turn < 6 && first.empty(); ++turn) {
        Tile* next = Mergable();
        if (!next) break;
        Messenger<Tile*>::Broadcast(Message::OnBlocksMerge, next);
        const double end = Now() + 4.0;
        do {
            scene.Step(dt);
            first = Geometry();
            when = Now();
        } while (first.empty() && Now() < end && grid().isGridBlocked());
    }
    EXPECT_EQ(first, "") << "at " << when << " s";
}

INSTANTIATE_TEST_SUITE_P(Speeds, QuickTapsTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Values(1.0 / 60, 1.0 / 144)));

}  // namespace
}  // namespace game::testing
