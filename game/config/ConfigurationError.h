// Thrown when a configuration asset is missing or damaged; its text names the file and the
// field, ready to show to the player or developer before the front end exits.
#pragma once

#include <stdexcept>

namespace game {

class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
