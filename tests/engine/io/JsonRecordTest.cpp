// JSON records: member order survives a write and read, and type errors name file and member.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace {

using engine::Json;
using engine::JsonError;
using engine::JsonRecord;

// Checks JSON records from file to typed value: writing and reading whole files, reading members
// into C++ variables, and the text of the errors. Tests that need a disk make a TempFolder, whose
// destructor removes everything planted in it; the others parse a literal and wrap it in a
// JsonRecord with a made-up file name. That name matters because error messages must begin with it
// and then give the path to the faulty member.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("wobbly_json_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    // The temporary stream is closed at the end of its statement, so the text is fully on disk
    // before the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return path / name;
    }
};

// Stands for any nested record: JsonRecord hands such a type a record of its own through this Read
// method, and errors inside it carry the outer name, as in "inner.count".
struct Inner {
    std::int32_t count = 0;
    void Read(const JsonRecord& r) { r.Read("count", count); }
};

TEST(JsonRecordTest, MembersKeepTheirDeclaredOrderThroughAFile) {
    TempFolder folder;
    // The names are deliberately not in alphabetical order, so a container that sorts its keys
    // would fail the comparison below.
    Json record = Json::object();
    record["zeta"] = 1;
    record["alpha"] = true;
    record["mid"] = Json::array({1, 2});
    engine::WriteJsonFile(folder.path / "r.json", record);

    Json back = engine::ReadJsonFile(folder.path / "r.json");
    std::vector<std::string> keys;
    for (auto it = back.begin(); it != back.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "r.json.tmp"));
}

TEST(JsonRecordTest, ReadsEveryKindAndLeavesAbsentMembersAtTheirDefault) {
    // Three members test leniency: "f" is a whole number read into a float, "c" has no alpha, and
    // "unknown" is never asked for and must cause no error.
    Json v = Json::parse(R"({"b": true, "i": -7, "f": 2, "s": "hi", "v2": {"x": 1.5, "y": 2},
        "iv": {"x": 3, "y": 4}, "c": {"r": 1, "g": 0.5, "b": 0}, "list": [1, 2, 3],
        "inner": {"count": 9}, "unknown": "ignored"})");
    JsonRecord r(v, "file.json");
    bool b = false;
    // The starting values differ from those in the JSON, so a read that did nothing would show.
    // absent has no member at all and must keep its 42.
    std::int32_t i = 0, absent = 42;
    float f = 0;
    std::string s;
    engine::Vec2 v2{};
    engine::IVec2 iv{};
    engine::Color c{};
    std::vector<std::int32_t> list;
    Inner inner;
    r.Read("b", b);
    r.Read("i", i);
    r.Read("f", f);
    r.Read("s", s);
    r.Read("v2", v2);
    r.Read("iv", iv);
    r.Read("c", c);
    r.Read("list", list);
    r.Read("inner", inner);
    r.Read("absent", absent);
    EXPECT_TRUE(b);
    EXPECT_EQ(i, -7);
    EXPECT_FLOAT_EQ(f, 2.0f);
    EXPECT_EQ(s, "hi");
    EXPECT_EQ(v2, engine::Vec2(1.5f, 2.0f));
    EXPECT_EQ(iv, engine::IVec2(3, 4));
    EXPECT_EQ(c, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));  // alpha defaults to opaque
    EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(inner.count, 9);
    EXPECT_EQ(absent, 42);
}

// One faulty document and the part of the message that it must produce.
struct BadMember {
    const char* json;
    const char* expected;  // a part of the message
};
void PrintTo(const BadMember& m, std::ostream* os) { *os << m.json; }

class JsonRecordErrorTest : public testing::TestWithParam<BadMember> {};

TEST_P(JsonRecordErrorTest, NamesTheFileAndTheMember) {
    Json v = Json::parse(GetParam().json);
    JsonRecord r(v, "dir/thing.json");
    std::int32_t i = 0;
    float f = 0;
    bool b = false;
    std::vector<engine::Color> colors;
    Inner inner;
    // The same five reads run for each case. Members missing from the JSON are skipped without
    // error, so only the one present can throw, whichever read it belongs to.
    try {
        r.Read("i", i);
        r.Read("f", f);
        r.Read("b", b);
        r.Read("colors", colors);
        r.Read("inner", inner);
        // Reached only if no read threw; a bad value that is silently accepted is a failure.
        FAIL() << "no error for " << GetParam().json;
    } catch (const JsonError& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("dir/thing.json: field "), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
    }
}

// Values are not converted between kinds: "3" is no number and 1 is not true. 3000000000 lies
// above the 32-bit maximum of 2147483647 and must be refused, not wrapped. Array elements are
// counted from 0, so the bad green of the second colour is "colors[1].g", while a missing member
// is reported against its element, "colors[0]".
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordErrorTest,
    testing::Values(BadMember{R"({"i": "3"})", "\"i\": expected a whole number, got a string"},
                    BadMember{R"({"i": 1.5})", "\"i\": expected a whole number"},
                    BadMember{R"({"i": 3000000000})", "\"i\": number out of the 32-bit range"},
                    BadMember{R"({"i": -3000000000})", "\"i\": number out of the 32-bit range"},
                    BadMember{R"({"f": null})", "\"f\": expected a number, got null"},
                    BadMember{R"({"b": 1})", "\"b\": expected true or false"},
                    BadMember{R"({"colors": {}})", "\"colors\": expected an array"},
                    BadMember{R"({"colors": [{"r":1,"g":1,"b":1}, {"r":1,"g":"x","b":1}]})", "\"colors[1].g\""},
                    BadMember{R"({"colors": [{"r":1,"g":1}]})", "\"colors[0]\": missing member \"b\""},
                    BadMember{R"({"inner": {"count": false}})", "\"inner.count\": expected a whole number"}));

TEST(JsonRecordTest, FileErrorsNameTheFile) {
    TempFolder folder;
    // The text stops right after the colon, where a value is due.
    auto broken = folder.Write("broken.json", "{\"a\": ");
    try {
        engine::ReadJsonFile(broken);
        FAIL();
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.json: malformed JSON"), std::string::npos) << e.what();
    }
    try {
        // Unlike AtomicFile::ReadIfExists, this reader treats a missing file as an error.
        engine::ReadJsonFile(folder.path / "absent.json");
        FAIL();
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.json: cannot open"), std::string::npos) << e.what();
    }
    Json array = Json::array();
    // The kind of the top value is checked on construction, before any member is read.
    EXPECT_THROW(JsonRecord(array, "top.json"), JsonError);
}

// Assets go through the same guarded read as saves: nothing at an asset path stalls the start,
// fills memory or drives a stack, and the one error names the file.
TEST(JsonRecordTest, AnAssetThatIsNoRecordToReadIsOneErrorWithoutAHang) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
        {"a huge file",
         [](const fs::path& p) {
             std::ofstream(p) << "{";
             // Growing the file by one byte more than the limit avoids writing that much data.
             fs::resize_file(p, engine::kJsonReadLimit + 1);
         },
         "is larger than"},
        {"nesting 100,000 deep",
         [](const fs::path& p) { std::ofstream(p) << R"({"a":)" << std::string(100000, '[') << std::string(100000, ']') << "}"; },
         "malformed JSON (nested deeper than 64 levels)"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, removed at the end of the pass, because all of them plant
        // the same file name.
        TempFolder folder;
        const fs::path file = folder.path / "Gameplay.json";
        c.plant(file);
        try {
            engine::ReadJsonFile(file);
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.what;
        } catch (const JsonError& e) {
            // rfind with position 0 can match only at the start, so the message must begin with
            // the full path and a colon.
            EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": ", 0), 0u) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
