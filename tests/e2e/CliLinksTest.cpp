// Links seen through wobbly-cli frame by frame: on every path a player can take (merges and both
// refills at both speeds, clearing the data or starting again while blocks move, a pause, a
// reload, a turned screen, undo, the guided round, the daily) every link drawn joins two present, equal,
// neighbouring blocks where its ends are, and a still link's blocks are at rest.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"

namespace e2e {
namespace {

// A group of 3s around (2,2) that a tap on (2,2) merges over two generations, with columns above
// it that fall and new blocks that enter.
const Layout kGroup{{1, 2, 1, 2, 1}, {2, 1, 3, 1, 2}, {1, 3, 3, 2, 1}, {2, 3, 3, 1, 2}, {1, 2, 1, 2, 1}};

// Half a block's footprint: a sliding link's ends must stay inside the blocks it joins.
constexpr double kHalfBlock = 0.4;
// A still link's end sits on its block's centre.
constexpr double kOnCentre = 0.01;

std::string Watch(int frames) {
    std::string s;
    for (int i = 0; i < frames; ++i) s += "frames 1\nstate\n";
    return s;
}

// Taps every tile once, row by row, watching each turn: a board the test does not know still
// gets played, merges and all.
std::string PlayAround(int framesEach) {
    std::string s;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) s += "tap " + std::to_string(c) + " " + std::to_string(r) + "\n" + Watch(framesEach);
    return s;
}

const std::string kFast = "settle\nclick settings\nsettle\ntoggle speed\nclick close\nsettle\nclick start\nsettle\n";
const std::string kClear = "click settings\nframes 1\nstate\ntoggle clear\nframes 1\nstate\nclick confirm\n";

struct Point {
    double x, y, z;
};
Point PointOf(const Json& p) { return {p.at(0).get<double>(), p.at(1).get<double>(), p.at(2).get<double>()}; }

std::string Describe(const Point& p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.z << ")";
    return out.str();
}

// The blocks on show whose centre is within `reach` of the point across the board.
std::vector<const Json*> BlocksAt(const Json& state, const Point& p, double reach) {
    std::vector<const Json*> found;
    for (const Json& b : state.at("blockView")) {
        const Point at = PointOf(b.at("at"));
        if (std::abs(at.x - p.x) <= reach && std::abs(at.z - p.z) <= reach) found.push_back(&b);
    }
    return found;
}

// What is wrong with the links of one state line, or empty. A sliding link (pulled into a merging
// block) keeps both ends inside blocks of its value; any other stands centre to centre between
// two equal resting neighbours, a sinking one included.
std::string LinkFaults(const Json& state) {
    std::ostringstream out;
    for (const Json& link : state.at("linkView")) {
        const int value = link.at("value").get<int>();
        const std::string motion = link.at("motion").get<std::string>();
        const Point a = PointOf(link.at("ends").at(0)), b = PointOf(link.at("ends").at(1));
        const std::string name = motion + " link " + Describe(a) + "-" + Describe(b) + " of " + std::to_string(value);
        if (motion == "slide") {
            for (const Point& end : {a, b}) {
                bool inside = false;
                for (const Json* block : BlocksAt(state, end, kHalfBlock)) inside = inside || block->at("value") == value;
                if (!inside) out << name << ": its end " << Describe(end) << " is in no block of its value; ";
            }
            continue;
        }
        const std::vector<const Json*> from = BlocksAt(state, a, kOnCentre), to = BlocksAt(state, b, kOnCentre);
        if (from.size() != 1 || to.size() != 1) {
            out << name << ": " << from.size() << " and " << to.size() << " blocks at its ends; ";
            continue;
        }
        for (const Json* block : {from[0], to[0]}) {
            if (block->at("moving").get<bool>()) out << name << ": a block at its end is moving; ";
            if (block->at("value") != value) out << name << ": a block at its end is a " << block->at("value") << "; ";
        }
        const double apart = std::hypot(a.x - b.x, a.z - b.z);
        if (std::abs(apart - 1.0) > kOnCentre) out << name << ": its blocks are " << apart << " apart; ";
    }
    return out.str();
}

// Once a board rests, its links are exactly its equal pairs, each shown once and still.
std::string RestFaults(const Json& state) {
    if (state.at("blocked").get<bool>() || !Full(state)) return "";
    for (const Json& b : state.at("blockView"))
        if (b.at("moving").get<bool>()) return "";
    std::ostringstream out;
    std::size_t still = 0;
    for (const Json& link : state.at("linkView"))
        if (link.at("motion") == "still") ++still;
    const auto pairs = static_cast<std::size_t>(EqualPairs(BoardOf(state)));
    if (state.at("links").get<std::size_t>() != pairs || still != pairs)
        out << "a resting board of " << pairs << " equal pairs stores " << state.at("links") << " links and shows " << still << " still; ";
    return out.str();
}

struct LinkPath {
    const char* name;
    Layout saved;  // empty: a fresh board
    std::vector<std::string> args;
    std::string script;
};

void PrintTo(const LinkPath& path, std::ostream* out) { *out << path.name; }

class E2eLinks : public CliTest, public ::testing::WithParamInterface<LinkPath> {
protected:
    // Every state line of the run, with the frame of the first fault.
    void ExpectLinksOnTheirBlocks(const CliRun& run) {
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_FALSE(run.states.empty());
        int faulty = 0;
        for (const Json& s : run.states) {
            const std::string faults = LinkFaults(s) + RestFaults(s);
            if (faults.empty()) continue;
            if (++faulty == 1) ADD_FAILURE() << "frame " << s.at("frame") << " (" << s.at("time") << " s): " << faults;
        }
        EXPECT_EQ(faulty, 0) << "state lines with a link off its blocks";
    }
};

TEST_P(E2eLinks, EveryLinkJoinsTwoEqualNeighboursWhereItsEndsAre) {
    const LinkPath& path = GetParam();
    if (!path.saved.empty()) WriteSaved(path.saved, 100);
    ExpectLinksOnTheirBlocks(Run(path.script, path.args));
}

std::vector<std::string> Args(std::vector<std::string> more) {
    std::vector<std::string> args{"--seed", "7"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

const std::string kTapGroup = std::string(kPlaying) + "tap 2 2\n";

INSTANTIATE_TEST_SUITE_P(
    Paths, E2eLinks,
    ::testing::Values(
        LinkPath{"MergeColumn", kGroup, Args({}), kTapGroup + Watch(150)},
        LinkPath{"MergeTwoSided", kGroup, Args({"--gravity", "two-sided"}), kTapGroup + Watch(150)},
        LinkPath{"MergeColumnAt144", kGroup, Args({"--dt", "0.0069444"}), kTapGroup + Watch(300)},
        LinkPath{"MergeTwoSidedAt144", kGroup, Args({"--gravity", "two-sided", "--dt", "0.0069444"}), kTapGroup + Watch(300)},
        LinkPath{"FastColumn", kGroup, Args({}), kFast + "tap 2 2\n" + Watch(100)},
        LinkPath{"FastTwoSided", kGroup, Args({"--gravity", "two-sided"}), kFast + "tap 2 2\n" + Watch(100)},
        LinkPath{"FastColumnAt144", kGroup, Args({"--dt", "0.0069444"}), kFast + "tap 2 2\n" + Watch(200)},
        LinkPath{"ClearDataMidMerge", kGroup, Args({}), kTapGroup + "frames 3\n" + kClear + Watch(200)},
        LinkPath{"ClearDataMidColumnRefill", kGroup, Args({}), kTapGroup + "frames 20\n" + kClear + Watch(200)},
        LinkPath{"ClearDataMidTwoSidedRefill", kGroup, Args({"--gravity", "two-sided"}), kTapGroup + "frames 30\n" + kClear + Watch(300)},
        LinkPath{"ClearDataAtTheRebuild", kGroup, Args({"--gravity", "two-sided"}), kTapGroup + "frames 60\n" + kClear + Watch(200)},
        // The restart waits for the turn, so it comes in the frame after the rebuild, while the
        // rebuild's old links still sink.
        LinkPath{"ClearDataMidRefillOfAFreshBoard", {}, {"--seed", "3", "--gravity", "two-sided"},
                 kPlaying + std::string("tap 2 2\nframes 5\n") + kClear + Watch(250)},
        LinkPath{"RetryAfterALossThenClearData", OneLastMerge(), Args({}),
                 kPlaying + std::string("tap 2 4\nsettle\nclick next\n") + Watch(10) + kClear + Watch(200)},
        LinkPath{"RetryWhileLinksAreRebuilt", OneLastMerge(), Args({"--gravity", "two-sided"}),
                 kPlaying + std::string("tap 2 4\nsettle\nclick next\n") + Watch(150)},
        LinkPath{"RotationsMidTurn", kGroup, Args({}),
                 kTapGroup + "frames 8\nscreen 1920x1080\n" + Watch(20) + "screen 1080x1920\n" + Watch(120)},
        LinkPath{"RotationsAfterClearingTheData", kGroup, Args({"--gravity", "two-sided"}),
                 kTapGroup + "frames 30\n" + kClear + Watch(60) + "screen 1920x1080\n" + Watch(30) + "screen 1080x1920\n" + Watch(150)},
        LinkPath{"PauseMidRefill", kGroup, Args({}), kTapGroup + "frames 20\npause\nresume\n" + Watch(150)},
        LinkPath{"UndoAfterAMerge", kGroup, Args({"--undo", "on"}), kTapGroup + "settle\nclick undo\n" + Watch(100)},
        LinkPath{"GuidedRound", {}, {"--seed", "7", "--first-round", "on"},
                 "settle\ntap 0 0\n" + Watch(120) + "tap 2 2\n" + Watch(120) + "tap 2 2\n" + Watch(120)},
        LinkPath{"Daily", {}, Args({"--date", "2026-12-24"}), "settle\nclick daily\nsettle\n" + PlayAround(40)},
        LinkPath{"FreshRound", {}, Args({"--gravity", "two-sided"}), kPlaying + PlayAround(40)}),
    [](const ::testing::TestParamInfo<LinkPath>& row) { return std::string(row.param.name); });

// A round left in the middle of its refill comes back from its saved board with its links on
// their blocks from the first frame.
TEST_F(E2eLinks, AReloadMidRefillShowsTheLinksOnTheirBlocks) {
    WriteSaved(kGroup, 100);
    const CliRun left = Run(kTapGroup + "frames 20\nquit\n");
    ASSERT_EQ(left.status, 0) << left.err;
    ExpectLinksOnTheirBlocks(Run("frames 1\nstate\n" + Watch(60) + "click start\n" + Watch(120)));
}

}  // namespace
}  // namespace e2e
