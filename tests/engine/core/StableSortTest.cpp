// The shared stable sort orders as std::stable_sort does, ties included, across the short runs'
// insertion sort and the merges above them, and moves elements it cannot copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/StableSort.h"

namespace {

// A key to sort by and the element's place before sorting, which shows whether ties kept order.
using Item = std::pair<int, int>;

// Lists of key and original position are sorted and compared whole, so two equal keys that changed
// places show up as a difference. Make produces the named key patterns, and the first test runs
// each at each size against std::stable_sort. The other tests use a reversed comparison and
// elements that can only be moved, with the expected order written out.
std::vector<Item> Make(const std::string& pattern, int n) {
    // The fixed seed makes a failing pattern and size reproducible.
    std::mt19937 random(12345u);
    std::vector<Item> items;
    for (int i = 0; i < n; ++i) {
        int key = 0;
        if (pattern == "ascending") key = i;
        if (pattern == "descending") key = n - i;
        if (pattern == "equal") key = 7;
        if (pattern == "few keys") key = static_cast<int>(random() % 3u);
        if (pattern == "random") key = static_cast<int>(random() % 1000u);
        if (pattern == "sawtooth") key = i % 5;
        // The smallest key comes last, as in 0, 1, 2, -1 for n = 4, so one element has to pass all
        // the others.
        if (pattern == "last out of place") key = i + 1 == n ? -1 : i;
        items.emplace_back(key, i);
    }
    return items;
}

TEST(StableSort, OrdersAsTheStandardStableSortDoes) {
    const char* patterns[] = {"ascending", "descending", "equal", "few keys", "random", "sawtooth", "last out of place"};
    // Empty and single lists are included, and the sizes next to 8 and 16 catch mistakes at the
    // edges of short runs.
    const int sizes[] = {0, 1, 2, 3, 7, 8, 9, 16, 17, 31, 100, 1000};
    auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
    for (const char* pattern : patterns)
        for (int n : sizes) {
            std::vector<Item> items = Make(pattern, n);
            std::vector<Item> expected = items;
            std::stable_sort(expected.begin(), expected.end(), byKey);
            engine::StableSort(items, byKey);
            EXPECT_EQ(items, expected) << pattern << ", " << n << " items";
        }
}

TEST(StableSort, DescendingComparatorKeepsTiesInOrder) {
    std::vector<Item> items = {{1, 0}, {3, 1}, {1, 2}, {3, 3}, {2, 4}, {3, 5}, {1, 6}, {2, 7}, {3, 8}, {1, 9}};
    engine::StableSort(items, [](const Item& a, const Item& b) { return a.first > b.first; });
    const std::vector<Item> expected = {{3, 1}, {3, 3}, {3, 5}, {3, 8}, {2, 4}, {2, 7}, {1, 0}, {1, 2}, {1, 6}, {1, 9}};
    EXPECT_EQ(items, expected);
}

TEST(StableSort, MovesElementsThatCannotBeCopied) {
    std::vector<std::unique_ptr<int>> items;
    for (int value : {5, 3, 9, 1, 3, 8, 2, 7, 6, 4, 0, 3}) items.push_back(std::make_unique<int>(value));
    // Moving a unique_ptr leaves the int where it is, so this address still identifies the first 3
    // after the sort.
    const int* firstThree = items[1].get();
    engine::StableSort(items, [](const auto& a, const auto& b) { return *a < *b; });
    std::vector<int> values;
    // An element lost in a move would be null; -1 makes that a readable mismatch instead of a
    // crash.
    for (const auto& item : items) values.push_back(item ? *item : -1);
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 3, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(items[3].get(), firstThree) << "the first of the equal threes stays first";
}

}  // namespace
