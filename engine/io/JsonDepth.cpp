// Depth scans of JSON text and values in constant stack space.
#include "engine/io/JsonDepth.h"

#include "engine/io/JsonStringEnd.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// One pass over the characters, with no syntax check; stopping at limit + 1 bounds the work on
// hostile nesting.
std::size_t TextDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '"') {
            const std::size_t end = JsonStringEnd(text, k);
            // An unclosed string runs to the end of the text, so no later bracket can count.
            if (end == std::string_view::npos) break;
            // The loop's ++k then lands just past the closing quote.
            k = end - 1;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer with nothing open is skipped, so the unsigned depth never wraps: "]]["
            // gives 1.
            --depth;
        }
    }
    return deepest;
}

std::size_t ValueDepth(const nlohmann::ordered_json& value, std::size_t limit) {
    std::size_t deepest = 0;
    // Each entry carries the number of containers around it: in {"a":[1]} the array carries 1, so
    // the result is 2.
    std::vector<std::pair<const nlohmann::ordered_json*, std::size_t>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [at, depth] = open.back();
        open.pop_back();
        if (!at->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        if (deepest > limit) return deepest;
        for (const auto& child : *at) open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

}  // namespace engine
