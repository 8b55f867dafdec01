// What a damaged JSON object still holds: its top-level members are read one by one, so that
// one bad value, a repeated name or a cut costs that member only, not the whole file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/JsonRecord.h"

namespace engine {

struct JsonSalvage {
    // Every member whose value still reads (of a repeated name, the last), in file order.
    Json members = Json::object();
    // The first fault found, as "<name>: <what>"; empty when the text is one whole object.
    std::string problem;
};

// Reads text of `name` member by member, at a cost linear in its length; each value is parsed
// with ParseJson's guards and may nest no deeper than the whole document may.
JsonSalvage SalvageObject(std::string_view text, const std::string& name);

// A piece of text from a file, fit for one log line: control codes shown as '?', at most
// maxBytes of it, "..." where it was cut.
std::string Excerpt(std::string_view text, std::size_t maxBytes);

}  // namespace engine
