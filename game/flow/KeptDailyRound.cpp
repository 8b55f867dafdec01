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

const char* KeyOf(KeptDailyRound::Slot slot) {
    return slot == KeptDailyRound::Slot::ScoredTry ? "daily.scoredRound" : "daily.round";
}

KeptDailyRound Parse(const std::string& text) {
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
    // Both came later: a round kept without them still comes back.
    if (json.contains("draws")) {
        // Going on means drawing that many again: a count no round comes near is not taken.
        const auto& draws = json.at("draws");
        if (!draws.is_number_unsigned() || draws.get<std::uint64_t>() > KeptDailyRound::kMaxDraws)
            throw ProgressFormatError("\"draws\" is out of range");
        round.draws = draws.get<std::uint64_t>();
    }
    if (json.contains("replay")) round.replay = json.at("replay").get<std::string>();
    return round;
}

}  // namespace

std::optional<KeptDailyRound> KeptDailyRound::Load(engine::PreferenceStore& store, Slot slot) {
    const char* key = KeyOf(slot);
    if (!store.HasKey(key)) return std::nullopt;
    const std::string text = store.GetString(key);
    try {
        return Parse(text);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(std::string("The daily round in progress could not be read (") + e.what() + "); it is dropped.");
    } catch (const ProgressFormatError& e) {
        engine::Log::Error(std::string("The daily round in progress could not be read (") + e.what() + "); it is dropped.");
    }
    Clear(store, slot);
    return std::nullopt;
}

void KeptDailyRound::Save(engine::PreferenceStore& store, Slot slot) const {
    nlohmann::ordered_json json;
    json["date"] = date;
    json["scored"] = scored;
    json["playing"] = playing;
    json["score"] = score;
    nlohmann::ordered_json& list = json["tiles"] = nlohmann::ordered_json::array();
    for (const TileData& tile : tiles) list.push_back(tile);
    if (draws) json["draws"] = *draws;
    if (!replay.empty()) json["replay"] = replay;
    store.SetString(KeyOf(slot), json.dump());
}

void KeptDailyRound::Clear(engine::PreferenceStore& store, Slot slot) {
    if (store.HasKey(KeyOf(slot))) store.DeleteKey(KeyOf(slot));
}

}  // namespace game
