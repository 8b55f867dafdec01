// Random picks, the shuffle and the fill over arrays and collections. Every draw is one call
// of the shared generator's Range(min, max), so a seed fixes the whole sequence.
#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>

#include "engine/core/Random.h"

namespace game {

class CollectionsExtensions {
public:
    // A random element of a non-empty array.
    template <std::ranges::random_access_range Array>
    static decltype(auto) RandomElement(Array& table) {
        return table[Index(Draw(0, Size(table)))];
    }
    // A random element of a non-empty collection, counted in its enumeration order.
    template <std::ranges::forward_range Collection>
        requires(!std::ranges::random_access_range<Collection>)
    static decltype(auto) RandomElement(Collection& table) {
        auto it = std::ranges::begin(table);
        std::advance(it, Draw(0, static_cast<int>(std::distance(std::ranges::begin(table), std::ranges::end(table)))));
        return *it;
    }

    // A random element among the first maxElement ones (1 to the array's length).
    template <std::ranges::random_access_range Array>
    static decltype(auto) RandomElementLimited(Array& table, int maxElement) {
        return table[Index(Draw(0, maxElement))];
    }

    // A random element other than the one at excludedIndex, whose index it then remembers
    // there. An array of one element always gives that element and leaves excludedIndex alone.
    template <std::ranges::random_access_range Array>
    static decltype(auto) RandomOtherElement(Array& table, int& excludedIndex) {
        const int length = Size(table);
        if (length == 1) return table[0];
        int i = Draw(0, length);
        while (i == excludedIndex) i = Draw(0, length);
        excludedIndex = i;
        return table[Index(i)];
    }

    // Fisher–Yates from the back, in place; returns the same list.
    template <std::ranges::random_access_range List>
    static List& Shuffle(List& list) {
        int n = Size(list);
        while (n > 1) {
            const int k = Draw(0, n);
            --n;
            using std::swap;
            swap(list[Index(k)], list[Index(n)]);
        }
        return list;
    }

    template <std::ranges::forward_range Array, class T>
    static void FillWith(Array& table, const T& value) {
        for (auto& element : table) element = value;
    }

private:
    static int Draw(int min, int max) { return engine::Random::Shared().Range(min, max); }
    template <class R>
    static int Size(R& r) {
        return static_cast<int>(std::ranges::size(r));
    }
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
};

}  // namespace game
