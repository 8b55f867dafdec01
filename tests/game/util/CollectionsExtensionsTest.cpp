// Random picks and the shuffle against the seeded shared generator: what they return and how
// many numbers they draw.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <list>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/util/CollectionsExtensions.h"

namespace {

using game::CollectionsExtensions;

// Checks the random helpers by seeding the one shared generator and replaying its sequence. Tests
// that compare exact results reseed before each run, because any draw in between would shift the
// numbers that follow. DrawsTakenBy counts draws, which pins down how far a helper moves the
// generator for whoever draws next.
constexpr std::uint32_t kSeed = 20261222;

// How many numbers work() took from the shared generator (seeded with kSeed first).
int DrawsTakenBy(const std::function<void()>& work) {
    auto& random = engine::Random::Shared();
    random.Seed(kSeed);
    work();
    // The marker is the first number after work's own draws. If work took two, the marker is the
    // third number of the sequence, and the replay below meets it at taken == 2. The wide range
    // makes an earlier chance match very unlikely.
    const int marker = random.Range(0, 1 << 30);
    random.Seed(kSeed);
    for (int taken = 0; taken < 1000; ++taken)
        if (random.Range(0, 1 << 30) == marker) return taken;
    // Reached when no match turns up within 1000 draws, so no expected count can equal it.
    return -1;
}

TEST(CollectionsExtensions, RandomOtherElementAlternatesWithTwoAndNeverRepeatsWithThree) {
    engine::Random::Shared().Seed(kSeed);
    const std::vector<std::string> two{"a", "b"};
    // An index, not a value, and both input and output: it names the entry to avoid and comes back
    // as the entry picked.
    int excluded = 0;
    EXPECT_EQ(CollectionsExtensions::RandomOtherElement(two, excluded), "b");
    EXPECT_EQ(excluded, 1);
    EXPECT_EQ(CollectionsExtensions::RandomOtherElement(two, excluded), "a");
    EXPECT_EQ(excluded, 0);

    const std::vector<int> three{0, 1, 2};
    // -1 matches no index, so the first pick may be any of the three.
    excluded = -1;
    std::array<int, 3> seen{};
    int previous = -1;
    for (int i = 0; i < 300; ++i) {
        const int pick = CollectionsExtensions::RandomOtherElement(three, excluded);
        EXPECT_NE(pick, previous);
        EXPECT_EQ(excluded, pick);
        previous = pick;
        ++seen[static_cast<std::size_t>(pick)];
    }
    // An even spread would give about 100 each in 300 picks; 60 leaves room for chance, and the
    // fixed seed keeps the result the same on every run.
    for (int count : seen) EXPECT_GT(count, 60) << "every clip still comes up";
}

TEST(CollectionsExtensions, OneElementNeedsNoDrawAndKeepsTheExcludedIndex) {
    const std::vector<int> one{42};
    int excluded = -1;
    EXPECT_EQ(DrawsTakenBy([&] { EXPECT_EQ(CollectionsExtensions::RandomOtherElement(one, excluded), 42); }), 0);
    EXPECT_EQ(excluded, -1);
    // Even an index outside the list is left as it was when there is only one element.
    excluded = 5;
    EXPECT_EQ(CollectionsExtensions::RandomOtherElement(one, excluded), 42);
    EXPECT_EQ(excluded, 5);
}

TEST(CollectionsExtensions, ShuffleDrawsOncePerStepFromTheBack) {
    for (int n : {0, 1, 2, 5, 10}) {
        std::vector<int> list(static_cast<std::size_t>(n));
        std::iota(list.begin(), list.end(), 0);
        // Lists of 0 and 1 entries must draw nothing; 5 entries take 4 draws.
        EXPECT_EQ(DrawsTakenBy([&] { CollectionsExtensions::Shuffle(list); }), n > 1 ? n - 1 : 0) << n;
    }
    // The order of the draws: k from [0, n) swapped with n − 1, then [0, n − 1) with n − 2, ...
    auto& random = engine::Random::Shared();
    random.Seed(kSeed);
    std::vector<int> expected{0, 1, 2, 3, 4, 5};
    // The upper bound is exclusive, so the first draw gives 0 to 5 and may pick the last entry
    // itself, which then stays put.
    for (int n = 6; n > 1; --n) std::swap(expected[std::size_t(random.Range(0, n))], expected[std::size_t(n - 1)]);
    random.Seed(kSeed);
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(&CollectionsExtensions::Shuffle(list), &list) << "returns the same list";
    EXPECT_EQ(list, expected);
}

TEST(CollectionsExtensions, RandomElementFormsTakeOneDrawAndStayInRange) {
    const std::vector<int> array{10, 20, 30, 40};
    const std::list<int> collection{10, 20, 30, 40};
    auto& random = engine::Random::Shared();
    random.Seed(kSeed);
    std::vector<int> fromArray, fromCollection, limited;
    for (int i = 0; i < 50; ++i) fromArray.push_back(CollectionsExtensions::RandomElement(array));
    // The same seed again, so both forms get the same draws and any difference comes from how they
    // reach the element.
    random.Seed(kSeed);
    for (int i = 0; i < 50; ++i) fromCollection.push_back(CollectionsExtensions::RandomElement(collection));
    EXPECT_EQ(fromArray, fromCollection) << "a collection is walked in its enumeration order";
    // A limit of 2 leaves only the first two entries, 10 and 20, to pick from.
    for (int i = 0; i < 200; ++i) limited.push_back(CollectionsExtensions::RandomElementLimited(array, 2));
    for (int v : limited) EXPECT_TRUE(v == 10 || v == 20);
    EXPECT_EQ(DrawsTakenBy([&] { CollectionsExtensions::RandomElement(array); }), 1);
}

TEST(CollectionsExtensions, FillWithSetsEveryEntry) {
    std::array<int, 7> indexes{0, 1, 2, 3, 4, 5, 6};
    CollectionsExtensions::FillWith(indexes, -1);
    for (int v : indexes) EXPECT_EQ(v, -1);
}

}  // namespace
