// Where a JSON string token ends, for the scans that walk raw text without parsing it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Just past the closing quote of the string whose opening quote is at text[open], escapes
// honoured; npos when the text ends inside the string.
std::size_t JsonStringEnd(std::string_view text, std::size_t open);

}  // namespace engine
