// How deeply a JSON document nests, measured without recursion, so that no file can drive the
// parser, the writer or a reader's stack as deep as it likes.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// No record, asset or preference of ours comes near it; a document deeper than this is damaged.
inline constexpr std::size_t kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in the text (a scalar is 0, [] is 1), counted no
// further than limit + 1. Brackets inside strings do not count; the text need not be valid.
std::size_t TextDepth(std::string_view text, std::size_t limit = kMaxJsonDepth);

// The same for a parsed value, with an explicit stack.
std::size_t ValueDepth(const nlohmann::ordered_json& value, std::size_t limit = kMaxJsonDepth);

}  // namespace engine
