// Writing and strict reading of the player record's JSON form.
#include "game/flow/ProgressJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/ShortestFloat.h"

namespace game {

using nlohmann::ordered_json;

namespace {

// The file keeps a float as its shortest decimal form ("1.1", not "1.100000023841858"); the
// double nearest to that text reads back as the same float.
double ShortestDecimal(float value) { return engine::ShortestFloat(value); }

// Ends the read by throwing, so callers need no return after it. The name is the whole path to the
// value, as in "tiles[3].blockValue" is out of range, and PlayerProgressHelper::Parse catches the
// exception and keeps that text as the problem it reports.
[[noreturn]] void Fail(const std::string& member, const char* problem) {
    throw ProgressFormatError("\"" + member + "\" " + problem);
}

// A null pointer stands for a missing member, which lets each reader leave its default alone. The
// pointer leads into the object itself, so it holds only while that object lives unchanged.
const ordered_json* Find(const ordered_json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Has to run before Find: a lookup in a number or an array finds nothing, so such a value would
// otherwise pass as an object with all its members missing.
void RequireObject(const ordered_json& json, const std::string& member) {
    if (!json.is_object()) Fail(member, "is not an object");
}

// Only integer tokens count: a file this game wrote never holds 3.0 or 3e0 for a count.
std::int32_t ReadInt(const ordered_json& json, const std::string& member, std::int64_t min) {
    if (!json.is_number_integer()) Fail(member, "is not an integer");
    // The parser stores integers without a minus sign as unsigned. They are compared as 64-bit
    // unsigned because a value past the signed 64-bit range would turn negative in the other
    // branch. 2147483647 passes and 2147483648 is refused. min is not compared here, so it must be
    // 0 or less, as it is in each call in this file.
    if (json.is_number_unsigned()) {
        if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(member, "is out of range");
        return static_cast<std::int32_t>(json.get<std::uint64_t>());
    }
    // From parsed text only tokens with a minus sign get this far: -1 fails where min is 0 (a tile
    // index) and passes where min is the lowest 32-bit value (a count).
    const std::int64_t value = json.get<std::int64_t>();
    if (value < min || value > std::numeric_limits<std::int32_t>::max()) Fail(member, "is out of range");
    return static_cast<std::int32_t>(value);
}

// Accepts min itself but not maxExclusive. Integer tokens count as numbers here, so a coordinate
// written as 1 reads as 1.0.
double ReadNumber(const ordered_json& json, const std::string& member, double min, double maxExclusive) {
    if (!json.is_number()) Fail(member, "is not a number");
    const double value = json.get<double>();
    if (!std::isfinite(value) || value < min || !(value < maxExclusive)) Fail(member, "is out of range");
    return value;
}

bool ReadBool(const ordered_json& json, const std::string& member) {
    if (!json.is_boolean()) Fail(member, "is not true or false");
    return json.get<bool>();
}

// The record's integers are 32-bit and the score wraps past 2^31 like them, so a negative
// level or score is one the writer produced: every 32-bit value reads back.
void ReadCount(const ordered_json& object, const char* name, std::int32_t& field) {
    // A member that is present but null is not a missing one: Find returns it and ReadInt refuses
    // it. Only a truly absent member leaves the field as it was.
    if (const ordered_json* member = Find(object, name))
        field = ReadInt(*member, name, std::numeric_limits<std::int32_t>::min());
}
void ReadSwitch(const ordered_json& object, const char* name, bool& field) {
    if (const ordered_json* member = Find(object, name)) field = ReadBool(*member, name);
}

engine::Vec3 ReadPosition(const ordered_json& json, const std::string& member) {
    RequireObject(json, member);
    // ReadNumber excludes its upper limit, so the loop passes the next double above the largest
    // float, which lets the largest float itself through. The range has to be checked before the
    // cast, since converting a double beyond the float range is undefined.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    engine::Vec3 position{0.0f, 0.0f, 0.0f};
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
        if (const ordered_json* axis = Find(json, axes[i]))
            position[i] = static_cast<float>(ReadNumber(*axis, member + "." + axes[i], -kFloatMax, std::nextafter(kFloatMax, HUGE_VAL)));
    return position;
}

// Indices below 0 are refused, but the only upper limit is that of 32 bits, because the size of
// the board is not known here.
engine::IVec2 ReadIndex(const ordered_json& json, const std::string& member) {
    RequireObject(json, member);
    engine::IVec2 index{0, 0};
    if (const ordered_json* x = Find(json, "x")) index.x = ReadInt(*x, member + ".x", 0);
    if (const ordered_json* y = Find(json, "y")) index.y = ReadInt(*y, member + ".y", 0);
    return index;
}

// The starting tile supplies the value of each missing member: position 0, not empty, block 0,
// index 0,0.
TileData ReadTile(const ordered_json& json, const std::string& member) {
    RequireObject(json, member);
    TileData tile({0.0f, 0.0f, 0.0f}, false, 0, {0, 0});
    if (const ordered_json* position = Find(json, "tilePosition")) tile.tilePosition = ReadPosition(*position, member + ".tilePosition");
    if (const ordered_json* empty = Find(json, "isTileEmpty")) tile.isTileEmpty = ReadBool(*empty, member + ".isTileEmpty");
    if (const ordered_json* value = Find(json, "blockValue"))
        tile.blockValue = ReadInt(*value, member + ".blockValue", std::numeric_limits<std::int32_t>::min());
    // A block outside 1..10 is kept as read: the board refuses such a saved board and spawns a
    // fresh one, while the player's level and score, which are sound, stay.
    if (const ordered_json* index = Find(json, "tileIndex")) tile.tileIndex = ReadIndex(*index, member + ".tileIndex");
    return tile;
}

}  // namespace

void to_json(ordered_json& json, const TileData& tile) {
    json = ordered_json::object();
    // A brace list made up only of pairs that begin with a string becomes a JSON object, not an
    // array.
    json["tilePosition"] = {{"x", ShortestDecimal(tile.tilePosition.x)},
                            {"y", ShortestDecimal(tile.tilePosition.y)},
                            {"z", ShortestDecimal(tile.tilePosition.z)}};
    json["isTileEmpty"] = tile.isTileEmpty;
    json["blockValue"] = tile.blockValue;
    json["tileIndex"] = {{"x", tile.tileIndex.x}, {"y", tile.tileIndex.y}};
}

// The order of the assignments is the order in the file. PlayerProgressHelper::Parse also writes a
// record it has read through this function and compares the members with those found, so a member
// that from_json reads but this leaves out would be reported as unknown.
void to_json(ordered_json& json, const PlayerProgress& progress) {
    json = ordered_json::object();
    json["Level"] = progress.Level;
    json["globalLevelDoneCount"] = progress.globalLevelDoneCount;
    json["tutorialDone"] = progress.tutorialDone;
    // ordered_json keeps its members in a vector, so adding the next member may move this array.
    // The reference must not be used after the loop below.
    ordered_json& tiles = json["tiles"] = ordered_json::array();
    for (const TileData& tile : progress.tiles) tiles.push_back(tile);
    json["currentScore"] = progress.currentScore;
    json["bestScore"] = progress.bestScore;
    json["score"] = progress.score;
    json["BackgroundIndex"] = progress.BackgroundIndex;
    json["musicOn"] = progress.musicOn;
    json["sfxOn"] = progress.sfxOn;
    json["hapticOn"] = progress.hapticOn;
    json["appQuitTime"] = progress.appQuitTime;
    json["finishedTutorials"] = progress.finishedTutorials;
    json["antiResurection"] = progress.antiResurection;
}

TileData TileDataFromJson(const ordered_json& json) { return ReadTile(json, "tile"); }

// Fills a local record and hands it over only at the end, so a throw halfway leaves the caller's
// record untouched. Missing members therefore take the defaults of PlayerProgress, not whatever
// the caller's record held before.
void from_json(const ordered_json& json, PlayerProgress& progress) {
    RequireObject(json, "record");
    PlayerProgress read;
    ReadCount(json, "Level", read.Level);
    ReadCount(json, "globalLevelDoneCount", read.globalLevelDoneCount);
    ReadSwitch(json, "tutorialDone", read.tutorialDone);
    if (const ordered_json* tiles = Find(json, "tiles")) {
        if (!tiles->is_array()) Fail("tiles", "is not an array");
        read.tiles.reserve(tiles->size());
        // The position goes into the name, so a bad value in the third tile is reported under
        // tiles[2]. One bad tile fails the whole record.
        for (std::size_t k = 0; k < tiles->size(); ++k) read.tiles.push_back(ReadTile((*tiles)[k], "tiles[" + std::to_string(k) + "]"));
    }
    ReadCount(json, "currentScore", read.currentScore);
    ReadCount(json, "bestScore", read.bestScore);
    ReadCount(json, "score", read.score);
    ReadCount(json, "BackgroundIndex", read.BackgroundIndex);
    ReadSwitch(json, "musicOn", read.musicOn);
    ReadSwitch(json, "sfxOn", read.sfxOn);
    ReadSwitch(json, "hapticOn", read.hapticOn);
    // Minutes from 0001-01-01; outside that calendar the stamp names no date at all.
    if (const ordered_json* quit = Find(json, "appQuitTime")) read.appQuitTime = ReadNumber(*quit, "appQuitTime", 0.0, DateTime::kMinutesPastMax);
    ReadCount(json, "finishedTutorials", read.finishedTutorials);
    ReadSwitch(json, "antiResurection", read.antiResurection);
    progress = std::move(read);
}

}  // namespace game
