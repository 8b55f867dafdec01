// A stable sort whose merging is compiled once for the whole program, not once per element type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

using IndexLess = bool (*)(const void* context, std::uint32_t a, std::uint32_t b);

// Puts the indices in `order` into a stable ascending order by `less`; false when they were
// in order already, so that the caller need not move anything.
bool StableOrder(std::vector<std::uint32_t>& order, const void* context, IndexLess less);

}  // namespace detail

// Equal elements keep their order. Each element type adds only the moves into the found order,
// which is what keeps the web page's program small (every std::stable_sort brings its own
// merge code); the lists sorted are short, so the indirect comparisons cost nothing measurable.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
    if (items.size() < 2) return;
    std::vector<std::uint32_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    struct Context {
        const std::vector<T>& items;
        Less& less;
    } context{items, less};
    const bool moved = detail::StableOrder(order, &context, [](const void* c, std::uint32_t a, std::uint32_t b) {
        const auto& self = *static_cast<const Context*>(c);
        return static_cast<bool>(self.less(self.items[a], self.items[b]));
    });
    if (!moved) return;
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::uint32_t i : order) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace engine
