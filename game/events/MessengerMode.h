// Whether a broadcast under a name that nobody listens to is an error.
#pragma once

#include <cstdint>

namespace game {

enum class MessengerMode : std::int32_t {
    DONT_REQUIRE_LISTENER = 0,
    REQUIRE_LISTENER = 1,
};

}  // namespace game
