// The one merge sort behind engine::StableSort, on indices.
#include "engine/core/StableSort.h"

namespace engine::detail {

namespace {

struct Sorter {
    const void* context;
    IndexLess less;
    std::vector<std::uint32_t> scratch;

    bool Less(std::uint32_t a, std::uint32_t b) const { return less(context, a, b); }

    void InsertionSort(std::uint32_t* first, std::size_t n) const {
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint32_t x = first[i];
            std::size_t j = i;
            for (; j > 0 && Less(x, first[j - 1]); --j) first[j] = first[j - 1];
            first[j] = x;
        }
    }

    // The left half goes to the scratch buffer; the merged run is written from the front, which
    // never overtakes the right half's reading point. A tie takes the left element: stable.
    void Merge(std::uint32_t* first, std::size_t mid, std::size_t n) {
        scratch.assign(first, first + mid);
        std::size_t i = 0, j = mid, k = 0;
        while (i < mid && j < n) first[k++] = Less(first[j], scratch[i]) ? first[j++] : scratch[i++];
        while (i < mid) first[k++] = scratch[i++];
    }

    void Sort(std::uint32_t* first, std::size_t n) {
        constexpr std::size_t kShortRun = 8;
        if (n <= kShortRun) {
            InsertionSort(first, n);
            return;
        }
        const std::size_t mid = n / 2;
        Sort(first, mid);
        Sort(first + mid, n - mid);
        if (Less(first[mid], first[mid - 1])) Merge(first, mid, n);
    }
};

}  // namespace

bool StableOrder(std::vector<std::uint32_t>& order, const void* context, IndexLess less) {
    Sorter sorter{context, less, {}};
    bool sorted = true;
    for (std::size_t i = 1; i < order.size() && sorted; ++i) sorted = !sorter.Less(order[i], order[i - 1]);
    if (sorted) return false;
    sorter.Sort(order.data(), order.size());
    return true;
}

}  // namespace engine::detail
