// The kept daily round's JSON form in one preference.
#include "game/flow/KeptDailyRound.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/JsonDepth.h"
#include "engine/io/PreferenceStore.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/ProgressJson.h"

namespace game {

namespace {

constexpr const char* kKey = "daily.round";

// Gives a complete round or throws: at() and get() raise the library's exceptions for a missing
// member or wrong type, the checks here raise ProgressFormatError, and Load catches both.
KeptDailyRound Parse(const std::string& text) {
    // Measured on the raw text, so overly deep nesting is turned away before a document is built
    // from it.
    if (engine::TextDepth(text) > engine::kMaxJsonDepth) throw ProgressFormatError("nested too deep");
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::string_view(text));
    KeptDailyRound round;
    round.date = json.at("date").get<std::string>();
    if (!daily::IsDate(round.date)) throw ProgressFormatError("\"date\" is not a date");
    round.scored = json.at("scored").get<bool>();
    round.playing = json.at("playing").get<bool>();
    round.score = json.at("score").get<std::int32_t>();
    if (round.score < 0) throw ProgressFormatError("\"score\" is out of range");
    for (const auto& tile : json.at("tiles")) round.tiles.push_back(TileDataFromJson(tile));
    return round;
}

}  // namespace

std::optional<KeptDailyRound> KeptDailyRound::Load(engine::PreferenceStore& store) {
    // Having nothing kept is normal and logs no error, unlike a round that fails to parse.
    if (!store.HasKey(kKey)) return std::nullopt;
    const std::string text = store.GetString(kKey);
    try {
        return Parse(text);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(std::string("The daily round in progress could not be read (") + e.what() + "); it is dropped.");
    } catch (const ProgressFormatError& e) {
        engine::Log::Error(std::string("The daily round in progress could not be read (") + e.what() + "); it is dropped.");
    }
    // Reached only after a caught failure; removing the entry keeps the same error from returning
    // at every later load.
    Clear(store);
    return std::nullopt;
}

// The member names must match those Parse asks for, or the next Load drops the round.
void KeptDailyRound::Save(engine::PreferenceStore& store) const {
    nlohmann::ordered_json json;
    json["date"] = date;
    json["scored"] = scored;
    json["playing"] = playing;
    json["score"] = score;
    // Made an array before the loop, so a round without tiles is written as [] and not as null.
    nlohmann::ordered_json& list = json["tiles"] = nlohmann::ordered_json::array();
    for (const TileData& tile : tiles) list.push_back(tile);
    store.SetString(kKey, json.dump());
}

void KeptDailyRound::Clear(engine::PreferenceStore& store) {
    if (store.HasKey(kKey)) store.DeleteKey(kKey);
}

}  // namespace game
