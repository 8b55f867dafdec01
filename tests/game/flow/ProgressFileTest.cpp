// The progress file: its exact bytes, the round trip of a whole board, damaged files that must
// give a fresh record while the damaged copy is kept, and saves that fail without harm.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "game/flow/Encryptor.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"

namespace {

namespace fs = std::filesystem;
using game::Encryptor;
using game::PlayerProgress;
using game::PlayerProgressHelper;
using game::TileData;

// Compared byte for byte once encoded, so the order of the members, the missing blanks and the
// "0.0" of the quit time all count.
const std::string kFreshJson =
    R"({"Level":0,"globalLevelDoneCount":0,"tutorialDone":false,"tiles":[],"currentScore":0,"bestScore":0,)"
    R"("score":0,"BackgroundIndex":0,"musicOn":true,"sfxOn":true,"hapticOn":true,"appQuitTime":0.0,)"
    R"("finishedTutorials":0,"antiResurection":false})";

// A played board of 5 x 5 tiles, column first, and its JSON text written out by hand.
constexpr int kGrid = 5;
// Most of these have no exact binary form. The text must be the shortest one that gives the same
// float: 2.2f widened to a double would print as 2.200000047683716.
const float kColumnX[kGrid] = {-2.2f, -1.1f, 0.0f, 1.1f, 2.2f};
const char* const kColumnXText[kGrid] = {"-2.2", "-1.1", "0.0", "1.1", "2.2"};
const float kRowZ[kGrid] = {-4.0f, -2.75f, 0.125f, 3.3f, 1e-3f};
const char* const kRowZText[kGrid] = {"-4.0", "-2.75", "0.125", "3.3", "0.001"};

// Picks the tiles 3, 10, 17 and 24 of the 25, counted column by column: (0,3), (2,0), (3,2) and
// (4,4).
bool IsEmptyTile(int c, int r) { return (c * kGrid + r) % 7 == 3; }
// An empty tile holds -1 in column 0 and 0 elsewhere, so both values have to survive the round
// trip. Filled tiles run from 1 to 10; tile 23, for example, holds 1 + 23 % 10 = 4.
int ValueOf(int c, int r) { return IsEmptyTile(c, r) ? (c == 0 ? -1 : 0) : 1 + (c * kGrid + r) % 10; }

PlayerProgress PlayedRecord() {
    PlayerProgress p;
    p.Level = 12;
    p.globalLevelDoneCount = 40;
    p.tutorialDone = true;
    for (int c = 0; c < kGrid; ++c)
        for (int r = 0; r < kGrid; ++r)
            p.tiles.emplace_back(engine::Vec3{kColumnX[c], 0.25f, kRowZ[r]}, IsEmptyTile(c, r), ValueOf(c, r), engine::IVec2{c, r});
    p.currentScore = 1234;
    // Far below currentScore, and it must come back as it stands: reading does not bring the
    // scores into line with each other.
    p.bestScore = 7;
    p.score = 34;
    p.BackgroundIndex = 3;
    p.musicOn = false;
    p.sfxOn = true;
    p.hapticOn = false;
    // A quarter is exact in binary, so the value can be compared for equality and has a short
    // decimal text.
    p.appQuitTime = 1064437365.25;
    p.finishedTutorials = 2;
    p.antiResurection = true;
    return p;
}

// Puts the text together without the game's serializer. If the expected text came from the code
// under test, a renamed or reordered member would change both sides alike and go unnoticed. The
// loops must run in the same order as those in PlayedRecord.
std::string PlayedRecordJson() {
    std::string tiles;
    for (int c = 0; c < kGrid; ++c)
        for (int r = 0; r < kGrid; ++r) {
            // The comma goes in front of each tile but the first, so none trails before the
            // closing bracket.
            if (!tiles.empty()) tiles += ",";
            tiles += std::string(R"({"tilePosition":{"x":)") + kColumnXText[c] + R"(,"y":0.25,"z":)" + kRowZText[r] +
                     R"(},"isTileEmpty":)" + (IsEmptyTile(c, r) ? "true" : "false") +
                     R"(,"blockValue":)" + std::to_string(ValueOf(c, r)) + R"(,"tileIndex":{"x":)" +
                     std::to_string(c) + R"(,"y":)" + std::to_string(r) + "}}";
        }
    return R"({"Level":12,"globalLevelDoneCount":40,"tutorialDone":true,"tiles":[)" + tiles +
           R"(],"currentScore":1234,"bestScore":7,"score":34,"BackgroundIndex":3,"musicOn":false,"sfxOn":true,)"
           R"("hapticOn":false,"appQuitTime":1064437365.25,"finishedTutorials":2,"antiResurection":true})";
}

std::string Wrapped(const std::string& json) { return Encryptor::EncryptBase64(json); }

// A folder of its own for each test, standing in for the persistent data folder.
class ProgressFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so it needs a buffer it may change. The
        // string then holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "wobbly-progress-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / PlayerProgressHelper::kFileName).string();
    }
    void TearDown() override {
        // The read-only test takes write permission away. Without giving it back, remove_all could
        // not delete what is in the folder and would throw.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    static void WriteRaw(const std::string& path, const std::string& content) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement, and
        // a Read that follows sees the whole content.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    // A file that cannot be opened gives an empty string, so a test that must tell a missing file
    // from an empty one has to ask fs::exists as well.
    static std::string ReadRaw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Copies lie next to the progress file and are numbered from 1.
    std::string Kept(int n) const { return path_ + ".damaged-" + std::to_string(n); }
    PlayerProgress Read() const { return PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>(path_); }
    bool Save(const PlayerProgress& p) const { return PlayerProgressHelper::SavePlayerProgress(p, path_); }

    fs::path folder_;
    std::string path_;
};

TEST_F(ProgressFile, FirstStartWritesTheFreshRecordAtOnce) {
    const PlayerProgress read = Read();
    EXPECT_EQ(read, PlayerProgress{});
    EXPECT_TRUE(read.musicOn && read.sfxOn && read.hapticOn);
    EXPECT_TRUE(read.tiles.empty());
    // Reading has a side effect here: with no file at the path, the defaults are returned and also
    // written out.
    EXPECT_EQ(ReadRaw(path_), Encryptor::EncryptBase64(kFreshJson));
    EXPECT_FALSE(fs::exists(Kept(1)));
}

TEST_F(ProgressFile, TheGameUsesTheFileInThePersistentDataFolder) {
    // The data folder is a setting of the whole process, so the old path is put back at the end.
    // The checks in between are EXPECTs, which let the test run on to that line when one fails.
    const fs::path before = engine::DataFolder::Path();
    engine::DataFolder::Set(folder_ / "data");
    EXPECT_EQ(PlayerProgressHelper::SaveFilePath(), (folder_ / "data").string() + "/kelopp");
    // The test does not create the "data" folder itself, yet after this first read the fresh file
    // must be inside it.
    EXPECT_EQ(PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>(), PlayerProgress{});
    EXPECT_EQ(ReadRaw((folder_ / "data" / "kelopp").string()), Wrapped(kFreshJson));
    EXPECT_TRUE(PlayerProgressHelper::SavePlayerProgress(PlayedRecord()));
    EXPECT_EQ(PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>(), PlayedRecord());
    engine::DataFolder::Set(before);
}

TEST_F(ProgressFile, AFullBoardIsWrittenByteForByteAndReadBackEqual) {
    ASSERT_TRUE(Save(PlayedRecord()));
    const std::string content = ReadRaw(path_);
    EXPECT_EQ(content, Encryptor::EncryptBase64(PlayedRecordJson()));
    EXPECT_EQ(content.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos) << "one line of Base64, no newline";
    // rfind with position 0 can match at the start only, so this asks whether the decoded text
    // begins with the Level member.
    EXPECT_EQ(Encryptor::DecryptBase64(content).rfind(R"({"Level":)", 0), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "no temporary file is left";

    PlayerProgress read = Read();
    EXPECT_EQ(read, PlayedRecord());
    ASSERT_EQ(read.tiles.size(), 25u);
    // Tile 23 is column 4, row 3 (4 * 5 + 3) and is filled with 4. Tile 24 is empty and outside
    // column 0, so it holds 0.
    EXPECT_EQ(read.tiles[23], TileData({2.2f, 0.25f, 3.3f}, false, 4, {4, 3}));
    EXPECT_EQ(read.tiles[24], TileData({2.2f, 0.25f, 1e-3f}, true, 0, {4, 4}));
    EXPECT_EQ(ReadRaw(path_), content) << "reading leaves a good file as it was";
}

TEST_F(ProgressFile, APartRecordIsLoadedAndTheFileAsFoundIsKeptAside) {
    // Members that are absent take their defaults and unknown ones are passed over, however deeply
    // they nest. The whole number 0 is accepted for the quit time, and 2147483647 is the highest
    // level that fits.
    const std::string found = Encryptor::EncryptBase64(
        R"({"score":5,"extra":{"deep":[[1],[2,{"x":null}]]},"Level":2147483647,"appQuitTime":0,)"
        R"("tiles":[{"isTileEmpty":true,"blockValue":-7,"colour":"red"},{"blockValue":3}]})");
    WriteRaw(path_, found);
    engine::Log::Capture log;
    const PlayerProgress read = Read();
    PlayerProgress expected;
    expected.score = 5;
    expected.Level = 2147483647;
    expected.tiles = {TileData({0, 0, 0}, true, -7, {0, 0}), TileData({0, 0, 0}, false, 3, {0, 0})};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(ReadRaw(Kept(1)), found) << "nothing the file held is lost without a copy";
    // ordered_json keeps the members in the order they were added, which a comparison of bytes
    // depends on. The file written back has the missing members filled in and the unknown ones
    // gone.
    EXPECT_EQ(ReadRaw(path_), Wrapped(nlohmann::ordered_json(expected).dump())) << "what was loaded is saved at once";
    // All the gaps and unknown members of one file go into a single line, which the checks below
    // search piece by piece.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.ContainsError(R"(unknown "extra")"));
    EXPECT_TRUE(log.ContainsError(R"(missing "globalLevelDoneCount")"));
    EXPECT_TRUE(log.ContainsError(R"(unknown "tiles[0].colour")"));
    EXPECT_TRUE(log.ContainsError(R"(missing "tiles[1].tilePosition")"));
    EXPECT_TRUE(log.ContainsError("kept it as " + Kept(1)));
    EXPECT_EQ(Read(), expected);
    EXPECT_FALSE(fs::exists(Kept(2))) << "the file written back is whole";
}

struct Damage {
    const char* what;
    std::string content;  // the raw bytes of the file
};

// Nested(3) gives "[[[]]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The cases go inwards through the layers: bytes that are no Base64, Base64 that holds no JSON
// object, members of the wrong type, then numbers out of range. Several sit at or near a limit:
// 2147483648 is one above the largest 32-bit value, 1e39 is above the largest float (about
// 3.4e38), and 6e9 minutes is past the end of year 9999, at about 5.26e9. The deep nesting would
// exhaust the stack of a reader that recurses without a limit.
std::vector<Damage> DamagedFiles() {
    // Its length is a multiple of four. Half of it plus one is therefore odd and cuts into a
    // group, while size / 8 * 4 rounds down to a multiple of four, so that cut leaves whole groups
    // and the JSON inside is what breaks off.
    const std::string good = Wrapped(PlayedRecordJson());
    std::string allBytes;
    for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
    return {
        {"empty", ""},
        {"only a newline", "\n"},
        {"plain JSON without the Base64", kFreshJson},
        {"truncated inside a Base64 group", good.substr(0, good.size() / 2 + 1)},
        {"truncated on a Base64 group", good.substr(0, good.size() / 8 * 4)},
        {"binary junk", allBytes + allBytes},
        {"Base64 of binary junk", Wrapped(allBytes)},
        {"an array", Wrapped("[]")},
        {"null", Wrapped("null")},
        {"a number", Wrapped("42")},
        {"text after the object", Wrapped(R"({"Level":0}x)")},
        {"level as a string", Wrapped(R"({"Level":"3"})")},
        {"level with a fraction", Wrapped(R"({"Level":3.5})")},
        {"level as a float", Wrapped(R"({"Level":3.0})")},
        {"switch as a number", Wrapped(R"({"musicOn":1})")},
        {"quit time as text", Wrapped(R"({"appQuitTime":"yesterday"})")},
        {"quit time null", Wrapped(R"({"appQuitTime":null})")},
        {"tiles as an object", Wrapped(R"({"tiles":{}})")},
        {"a tile as a number", Wrapped(R"({"tiles":[1]})")},
        {"block value as text", Wrapped(R"({"tiles":[{"blockValue":"2"}]})")},
        {"position as an array", Wrapped(R"({"tiles":[{"tilePosition":[0,0,0]}]})")},
        {"index with a fraction", Wrapped(R"({"tiles":[{"tileIndex":{"x":1.5,"y":0}}]})")},
        {"level above 32 bits", Wrapped(R"({"Level":2147483648})")},
        {"level beyond 64 bits", Wrapped(R"({"Level":99999999999999999999999})")},
        {"level below 64 bits", Wrapped(R"({"Level":-9223372036854775809})")},
        {"quit time overflowing", Wrapped(R"({"appQuitTime":1e400})")},
        {"quit time before year 1", Wrapped(R"({"appQuitTime":-1})")},
        {"quit time after year 9999", Wrapped(R"({"appQuitTime":6e9})")},
        {"position beyond a float", Wrapped(R"({"tiles":[{"tilePosition":{"x":1e39},"blockValue":1}]})")},
        {"negative tile index", Wrapped(R"({"tiles":[{"blockValue":2,"tileIndex":{"x":-1,"y":0}}]})")},
        {"deep nesting", Wrapped(Nested(100000))},
        {"deep nesting left open", Wrapped(std::string(100000, '['))},
        {"deep nesting in a member", Wrapped(R"({"Level":)" + Nested(100000) + "}")},
    };
}

TEST_F(ProgressFile, ADamagedFileGivesAFreshRecordAndIsKeptAside) {
    for (const Damage& damage : DamagedFiles()) {
        SCOPED_TRACE(damage.what);
        // Starting each case from an empty folder makes its kept copy number 1, whatever the cases
        // before it left behind.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        WriteRaw(path_, damage.content);
        // A new capture for each case, so the count of one line below covers this read alone.
        engine::Log::Capture log;

        EXPECT_EQ(Read(), PlayerProgress{});
        EXPECT_EQ(ReadRaw(Kept(1)), damage.content) << "the damaged bytes are kept unchanged";
        EXPECT_EQ(ReadRaw(path_), Wrapped(kFreshJson)) << "the fresh record is written at once";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.ContainsError("kept it as " + Kept(1)));
    }
}

TEST_F(ProgressFile, TheLogLineNamesTheMemberAtFault) {
    // The first tile merely lacks members, which is no reason to refuse the record. The fault is
    // in the second, so the path in the message must carry index 1, counted from 0.
    WriteRaw(path_, Wrapped(R"({"Level":1,"tiles":[{"blockValue":4},{"blockValue":2,"tileIndex":{"x":-1,"y":0}}]})"));
    engine::Log::Capture log;
    Read();
    EXPECT_TRUE(log.ContainsError(R"("tiles[1].tileIndex.x" is out of range)"));
}

TEST_F(ProgressFile, ABlockOutsideOneToTenKeepsTheRecordForTheBoardToRefuse) {
    // Only the saved board is unusable; the level and score the player earned are not.
    for (const std::int32_t value : {0, -5, 11, 1000, 2147483647}) {
        SCOPED_TRACE(value);
        PlayerProgress saved = PlayedRecord();
        // The range of one to ten concerns filled tiles: the played board itself holds 0 and -1 on
        // its empty ones. Tile 1 is column 0, row 1.
        saved.tiles[1].isTileEmpty = false;
        saved.tiles[1].blockValue = value;
        ASSERT_TRUE(Save(saved));
        engine::Log::Capture log;
        // The odd value comes back unchanged, with no log line and no copy, so code that takes the
        // board from a record must check block values itself.
        EXPECT_EQ(Read(), saved);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_FALSE(fs::exists(Kept(1)));
    }
}

// Random damage to a good record, in the text under the Base64: every result is either a
// record or the fresh one, and reading never throws anything but the format errors it owns.
TEST(ProgressText, RandomDamageNeverEscapesTheReader) {
    const std::string good = PlayedRecordJson();
    // The standard fixes the sequence of mt19937 for a given seed, so a failing round can be
    // repeated.
    std::mt19937 random(20261222);
    for (int round = 0; round < 500; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        // An edit can leave the text empty, and the next one would then compute a remainder by
        // zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0: text[at] = static_cast<char>(random() % 256); break;
                // May ask for more characters than are left; erase stops at the end of the string.
                case 1: text.erase(at, 1 + random() % 8); break;
                default: text.resize(at); break;
            }
        }
        // The trip through Base64 must carry any byte, including zeros and broken UTF-8, on to the
        // parser.
        const std::string decoded = Encryptor::DecryptBase64(Encryptor::EncryptBase64(text));
        // Parses directly instead of calling Read, which would turn a format error into a fresh
        // record. The two handlers name the errors a damaged text may raise; an exception of
        // another type leaves the test body and fails it.
        try {
            PlayerProgress read;
            from_json(nlohmann::ordered_json::parse(decoded), read);
            // What gets through is a record the game can use.
            EXPECT_TRUE(read.appQuitTime >= 0.0 && read.appQuitTime < game::DateTime::kMinutesPastMax);
        } catch (const nlohmann::json::exception&) {
        } catch (const game::ProgressFormatError&) {
        }
    }
}

TEST_F(ProgressFile, AnEarlierKeptCopyIsNeverReplaced) {
    // One capture spans both damaged reads, hence the two lines expected below.
    engine::Log::Capture log;
    WriteRaw(path_, "first damage");
    Read();
    WriteRaw(path_, "second damage");
    // The first Read has put a fresh record at the path and the line above has damaged it again.
    // Number 1 is taken by now, so this copy must become number 2.
    Read();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.ContainsError("kept it as " + Kept(1))) << "each damaged file is reported";
    EXPECT_TRUE(log.ContainsError("kept it as " + Kept(2)));
    EXPECT_EQ(ReadRaw(Kept(1)), "first damage");
    EXPECT_EQ(ReadRaw(Kept(2)), "second damage");
    EXPECT_EQ(Read(), PlayerProgress{});
    EXPECT_FALSE(fs::exists(Kept(3))) << "a good file is not kept aside";
}

TEST_F(ProgressFile, AFileThatCannotBeReadIsNeverWrittenOver) {
    fs::create_directory(path_);  // something sits at the path that is not a readable file
    // An unreadable path must not pass for a missing file: that would return a fresh record and
    // write it over whatever is there. The error goes up to the caller instead.
    EXPECT_THROW(Read(), std::system_error);
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_FALSE(fs::exists(Kept(1)));
}

TEST_F(ProgressFile, ASaveIntoAReadOnlyFolderFailsWithoutHarm) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(Save(PlayedRecord()));
    const std::string before = ReadRaw(path_);
    // Without write permission on the folder no file in it can be created, renamed or removed,
    // while the saved one can still be read for the comparison below.
    fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    engine::Log::Capture log;
    // The failure comes back as false and a log line, not as an exception.
    EXPECT_FALSE(Save(PlayerProgress{}));
    EXPECT_TRUE(log.ContainsError("Progress not saved"));
    EXPECT_EQ(ReadRaw(path_), before);
}

}  // namespace
