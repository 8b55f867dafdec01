// Where a JSON string token ends, for the scans that walk raw text without parsing it.
#include "engine/io/JsonStringEnd.h"

namespace engine {

std::size_t JsonStringEnd(std::string_view text, std::size_t open) {
    bool escaped = false;
    for (std::size_t k = open + 1; k < text.size(); ++k) {
        if (escaped)
            escaped = false;
        else if (text[k] == '\\')
            escaped = true;
        else if (text[k] == '"')
            return k + 1;
    }
    return std::string_view::npos;
}

}  // namespace engine
