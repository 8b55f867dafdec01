// What a person or another program can leave at the progress path: forms of a good record a
// reader must take, things that are no file at all, records with members missing or renamed,
// and random damage. Whatever is found, reading never hangs, never throws, and the bytes found
// are either kept in place or kept aside, never lost.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "game/flow/Encryptor.h"
#include "game/flow/PlayerProgress.h"
#include "game/flow/PlayerProgressHelper.h"

namespace {

namespace fs = std::filesystem;
using game::Encryptor;
using game::PlayerProgress;
using game::PlayerProgressHelper;

// Every value set here is there to be recognised after a round trip: 2077 points are level 4 with
// 77 left over, counting 500 a level as in Wrapped(). The nine tiles run column by column, so
// tiles[4] is the one at index {1, 1} with block value 3, the tile that one of the cases damages.
PlayerProgress Played() {
    PlayerProgress p;
    p.Level = 4;
    p.globalLevelDoneCount = 9;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            p.tiles.emplace_back(engine::Vec3{c * 1.1f, 0.0f, r * 1.1f}, false, 1 + (c + r) % 9, engine::IVec2{c, r});
    p.currentScore = 2077;
    p.score = 77;
    p.hapticOn = false;
    p.appQuitTime = 1064437365.5;
    return p;
}

// The record's integers wrap past 2^31 as the score does; the writer writes what they hold.
PlayerProgress Wrapped() {
    PlayerProgress p = Played();
    // This is -2147483645. Division truncates toward zero, so the level becomes -4294967 and the
    // remaining score -145; a reader that refused negative numbers would fail on all three.
    p.currentScore = std::numeric_limits<std::int32_t>::min() + 3;
    p.Level = p.currentScore / 500;
    p.score = p.currentScore % 500;
    p.bestScore = std::numeric_limits<std::int32_t>::min();
    p.globalLevelDoneCount = std::numeric_limits<std::int32_t>::max();
    p.BackgroundIndex = -1;
    return p;
}

// An ordered_json keeps members in the order they were written, so equal records give equal text.
// The tests rely on that when they compare the file with Text() byte for byte.
std::string Json(const PlayerProgress& p) { return nlohmann::ordered_json(p).dump(); }
std::string Text(const PlayerProgress& p) { return Encryptor::EncryptBase64(Json(p)); }

// Base64 broken into lines as an encoder without -w0 writes it.
std::string WrapLines(const std::string& text, std::size_t width, const std::string& newline) {
    std::string wrapped;
    // The last, shorter piece gets a line end as well: 100 characters at width 76 become lines of
    // 76 and 24, each closed by the newline.
    for (std::size_t at = 0; at < text.size(); at += width) wrapped += text.substr(at, width) + newline;
    return wrapped;
}

// One member name renamed in the JSON text, as a flipped bit would.
std::string Renamed(const std::string& from, const std::string& to) {
    std::string json = Json(Played());
    // The quotes are part of the search, so that "score" could not match inside "currentScore";
    // the 2 counts them in the length replaced. The name must occur in the record, since replace()
    // throws when find() comes back with nothing.
    json.replace(json.find("\"" + from + "\""), from.size() + 2, "\"" + to + "\"");
    return Encryptor::EncryptBase64(json);
}

// A path that cannot be opened gives an empty string, the same as an empty file. Call it only on
// regular files: opening a pipe would wait for a writer, and an endless device would never finish.
std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed before the function returns and the bytes
// are in the file for the read that follows.
void WriteRaw(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// The outcome picks the checks in the test below. Partly and Unreadable also share the checks on
// the single log line and on a second read.
enum class Outcome {
    Taken,       // read as it is, the file left alone
    Partly,      // what it holds is loaded; the file as found is kept aside, the record rewritten
    Unreadable,  // kept aside (whatever it is), a fresh record played and written
};

struct Hostile {
    const char* what;
    // A function rather than a string of bytes, because a pipe, a link or an oversized file cannot
    // be described by content.
    std::function<void(const fs::path& path)> plant;
    Outcome outcome;
    // Left out, this is a default record, which is what an unreadable file without a recoverable
    // best score must yield.
    PlayerProgress expected = {};
    const char* logged = "";  // part of the one log line
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.what; }

std::vector<Hostile> Cases() {
    const std::string good = Text(Played());
    // The inner lambda holds its own copy of the bytes, because it runs long after this call has
    // returned.
    const auto content = [](std::string bytes) { return [bytes](const fs::path& path) { WriteRaw(path, bytes); }; };
    PlayerProgress noScore = Played();
    // A member that is missing keeps its default, so the expected records below are Played() with
    // just that member set back: zero for the score, on for the haptic switch.
    noScore.currentScore = 0;
    PlayerProgress noHapticSwitch = Played();
    noHapticSwitch.hapticOn = true;
    const auto withBest = [](std::int32_t best) {
        PlayerProgress p;
        p.bestScore = best;
        return p;
    };
    PlayerProgress tileWithoutIndex = Played();
    // Only the index falls back to its default; the position and block value of this tile must
    // survive, as must the other eight tiles.
    tileWithoutIndex.tiles[4].tileIndex = {0, 0};
    return {
        {"a trailing newline", content(good + "\n"), Outcome::Taken, Played()},
        {"a trailing CR LF", content(good + "\r\n"), Outcome::Taken, Played()},
        {"trailing blanks and tabs", content(good + " \t  \n"), Outcome::Taken, Played()},
        {"a byte-order mark", content("\xEF\xBB\xBF" + good), Outcome::Taken, Played()},
        {"a byte-order mark and a newline", content("\xEF\xBB\xBF" + good + "\n"), Outcome::Taken, Played()},
        {"lines of 76", content(WrapLines(good, 76, "\n")), Outcome::Taken, Played()},
        {"lines of 64 with CR LF", content(WrapLines(good, 64, "\r\n")), Outcome::Taken, Played()},
        {"integers wrapped past 2^31", content(Text(Wrapped())), Outcome::Taken, Wrapped()},

        {"the score member renamed by a flipped bit", content(Renamed("currentScore", "currentscore")), Outcome::Partly,
         noScore, R"(unknown "currentscore", missing "currentScore")"},
        {"a switch missing", content(Encryptor::EncryptBase64([] {
             auto json = nlohmann::ordered_json(Played());
             json.erase("hapticOn");
             return json.dump();
         }())),
         Outcome::Partly, noHapticSwitch, R"(missing "hapticOn")"},
        {"an unknown member", content(Encryptor::EncryptBase64([] {
             auto json = nlohmann::ordered_json(Played());
             json["coins"] = 1000000;
             return json.dump();
         }())),
         Outcome::Partly, Played(), R"(unknown "coins")"},
        {"a tile member missing", content(Encryptor::EncryptBase64([] {
             auto json = nlohmann::ordered_json(Played());
             json["tiles"][4].erase("tileIndex");
             return json.dump();
         }())),
         Outcome::Partly, tileWithoutIndex, R"(missing "tiles[4].tileIndex")"},

        {"a pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, Outcome::Unreadable, {},
         "is not a regular file"},
        {"a link to an endless device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         Outcome::Unreadable, {}, "is not a regular file"},
        {"a file far larger than any record",
         [](const fs::path& path) {
             // Growing an empty file to one byte past the limit tests the boundary without writing
             // that much data; the added part reads as zeros.
             WriteRaw(path, "");
             fs::resize_file(path, engine::AtomicFile::kDefaultReadLimit + 1);
         },
         Outcome::Unreadable, {}, "is larger than"},
        {"two byte-order marks", content("\xEF\xBB\xBF\xEF\xBB\xBF" + good), Outcome::Unreadable, {}, "not Base64"},
        {"only blanks", content(" \n\t\r\n"), Outcome::Unreadable, {}, "empty or not Base64"},
        {"a score above 32 bits", content(Encryptor::EncryptBase64(R"({"currentScore":2147483648})")), Outcome::Unreadable,
         {}, R"("currentScore" is out of range)"},
        // The best score's salvage crosses any run of blanks once, whatever follows them.
        {"a best score name and 40,000 blanks", content(R"({"bestScore":)" + std::string(40000, ' ')), Outcome::Unreadable, {},
         "empty or not Base64"},
        {"a best score after 40,000 blanks", content(R"({"bestScore":)" + std::string(40000, ' ') + "1234"),
         Outcome::Unreadable, withBest(1234), "empty or not Base64"},
        {"a record cut short after 40,000 blanks",
         content(Encryptor::EncryptBase64(R"({"level":2,"bestScore":)" + std::string(40000, ' ') + "77")),
         Outcome::Unreadable, withBest(77), "not a JSON record"},
        {"a record nested 100,000 deep",
         content(Encryptor::EncryptBase64(R"({"bestScore":5,"tiles":)" + std::string(100000, '[') + std::string(100000, ']') +
                                          "}")),
         Outcome::Unreadable, withBest(5), "nested deeper than 64 levels"},
    };
}

// Each test gets a folder of its own, so the first damaged copy has the suffix 1 and no other test
// can have put it there.
class HostileProgressFile : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, hence a mutable string instead of a
        // path; afterwards pattern holds the name of the folder made.
        std::string pattern = (fs::temp_directory_path() / "wobbly-hostile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ / PlayerProgressHelper::kFileName;
    }
    void TearDown() override { fs::remove_all(folder_); }
    PlayerProgress Read() const { return PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>(path_.string()); }
    fs::path Kept() const { return path_.string() + PlayerProgressHelper::kDamagedSuffix + "1"; }

    fs::path folder_, path_;
};

TEST_P(HostileProgressFile, IsTakenKeptAsideOrLoadedInPartNeverLost) {
    const Hostile& c = GetParam();
    c.plant(path_);
    // symlink_status does not follow links, so the link to /dev/zero counts as a link here, not as
    // a device.
    const fs::file_type planted = fs::symlink_status(path_).type();
    // Only a regular file is read back. Anything else leaves found empty and is compared by its
    // type further down.
    const std::string found = planted == fs::file_type::regular ? ReadRaw(path_) : std::string();
    engine::Log::Capture log;

    const PlayerProgress read = Read();

    switch (c.outcome) {
        case Outcome::Taken:
            EXPECT_EQ(read, c.expected);
            EXPECT_TRUE(log.lines().empty());
            EXPECT_EQ(ReadRaw(path_), found) << "reading changes nothing";
            // Asking for the status of the link itself would also reveal a kept copy that is a
            // link leading nowhere.
            EXPECT_FALSE(fs::exists(fs::symlink_status(Kept())));
            break;
        case Outcome::Partly:
            EXPECT_EQ(read, c.expected);
            EXPECT_EQ(ReadRaw(Kept()), found);
            // The rewritten file is complete again: missing members appear with their defaults,
            // and unknown ones such as "coins" are gone.
            EXPECT_EQ(ReadRaw(path_), Text(c.expected)) << "what was loaded is written back whole";
            break;
        case Outcome::Unreadable:
            EXPECT_EQ(read, c.expected) << "a fresh record, with the best score the damaged text still shows";
            EXPECT_EQ(fs::symlink_status(Kept()).type(), planted) << "what sat there is kept aside as it was";
            // Contents are compared just for small files; for one of 40,000 blanks or more the
            // kept type is enough here.
            if (planted == fs::file_type::regular && found.size() < 1000) {
                EXPECT_EQ(ReadRaw(Kept()), found);
            }
            EXPECT_EQ(ReadRaw(path_), Text(c.expected));
            break;
    }
    if (c.outcome != Outcome::Taken) {
        // This must stop the test when it fails, because the messages below index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.ContainsError(c.logged)) << log.lines()[0].text;
        EXPECT_TRUE(log.ContainsError("kept it as " + Kept().string())) << log.lines()[0].text;
        // This second read comes after the count of log lines was checked, so it cannot disturb
        // that count.
        EXPECT_EQ(Read(), c.expected) << "the next start reads it back";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileProgressFile, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Hostile>& param) {
                             // Test names may hold only letters, digits and underscores, so "lines
                             // of 76" becomes "lines_of_76". Descriptions must stay distinct after
                             // this change, or the names would clash. The cast to unsigned char
                             // keeps isalnum defined for negative characters.
                             std::string name = param.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Random damage to the bytes of a good file: every read gives a record, and the bytes found
// are still at the path or in a kept copy.
TEST_F(HostileProgressFile, RandomDamageNeverLosesTheBytesFound) {
    // The parameterised fixture serves here for its folder and helpers alone; a plain TEST_F has
    // no parameter, so GetParam() must not be called.
    const std::string good = Text(Played());
    // The standard fixes the output of mt19937, so a fixed seed repeats the same 150 damaged files
    // in each run and a reported round can be reproduced.
    std::mt19937 random(20261224);
    for (int round = 0; round < 150; ++round) {
        std::string bytes = good;
        const int edits = 1 + static_cast<int>(random() % 3);
        // An earlier edit can empty the text, and taking a remainder by a size of zero would be
        // undefined, so the loop ends there.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 4) {
                case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
                case 1: bytes.erase(at, 1 + random() % 4); break;
                // One character goes in: a newline, a blank, an equals sign or the first byte of a
                // byte-order mark.
                case 2: bytes.insert(at, 1, "\n =\xEF"[random() % 4]); break;
                default: bytes.resize(at); break;
            }
        }
        // The folder is emptied each round; otherwise a copy kept earlier would hold the name
        // Kept() looks for.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        WriteRaw(path_, bytes);
        engine::Log::Capture log;
        ASSERT_NO_THROW(Read()) << round;
        const bool keptInPlace = ReadRaw(path_) == bytes;
        // The existence check matters when the damage has emptied the file: a missing copy also
        // reads as an empty string and would pass for a kept one.
        const bool keptAside = fs::exists(Kept()) && ReadRaw(Kept()) == bytes;
        EXPECT_TRUE(keptInPlace || keptAside) << "round " << round;
        EXPECT_LE(log.lines().size(), 1u);
        EXPECT_EQ(keptAside, log.lines().size() == 1u) << "a copy is kept exactly when the log says so";
    }
}

}  // namespace
