// The JSON form of the player record and its tiles: compact, members in declared order.
// Reading is strict about what it finds (types and ranges) and lenient about what it does not
// (unknown members are ignored, missing members keep their defaults); the progress helper
// keeps a copy of a file that is not a whole record.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/flow/PlayerProgress.h"
#include "game/flow/TileData.h"

namespace game {

// A progress text that parses as JSON but is not a record this game could have written.
class ProgressFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void to_json(nlohmann::ordered_json& json, const TileData& tile);
void to_json(nlohmann::ordered_json& json, const PlayerProgress& progress);

// Throws ProgressFormatError naming the first member that is of the wrong type or out of range.
TileData TileDataFromJson(const nlohmann::ordered_json& json);
void from_json(const nlohmann::ordered_json& json, PlayerProgress& progress);

}  // namespace game
