// What a person or another program can leave at the preference store's path: things that are
// no file, files too large or too deep, text that is no whole object, values of another kind.
// Whatever is found, the store opens without a hang, takes every value that still reads,
// writes the next change without a crash, and never loses the bytes it found.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::PreferenceStore;

std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteRaw(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

std::string Lines(const engine::Log::Capture& log) {
    std::string all;
    for (const auto& line : log.lines()) all += line.text + "\n";
    return all;
}

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

enum class Outcome {
    KeptAside,   // moved aside as found; what still reads is written back at once
    LeftAlone,   // cannot be read or moved: the store lives in memory and writes nothing over it
    ReadWhole,   // read as it is; the first write that replaces a value of another kind keeps it aside
};

struct Hostile {
    const char* what;
    std::function<void(const fs::path& path)> plant;
    Outcome outcome;
    // The file after the store took it and a round's end set "played" to 13 (KeptAside, ReadWhole).
    const char* after;
    const char* logged;  // part of the one log line
    std::int32_t played = -1;  // what "played" reads as before that
    bool needsPermissions = false;
};

void PrintTo(const Hostile& c, std::ostream* os) { *os << c.what; }

std::vector<Hostile> Cases() {
    const auto content = [](std::string bytes) { return [bytes](const fs::path& path) { WriteRaw(path, bytes); }; };
    const char* nothingRead = R"({"played":13})";
    const char* twoRead = R"({"palette":"colour-blind","volume":0.5,"played":13})";
    return {
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, Outcome::KeptAside, nothingRead,
         "is not a regular file"},
        {"a link to an endless device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         Outcome::KeptAside, nothingRead, "is not a regular file"},
        {"a file of 100 MB",
         [](const fs::path& path) {
             WriteRaw(path, "{");
             fs::resize_file(path, 100u << 20);
         },
         Outcome::KeptAside, nothingRead, "is larger than"},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }, Outcome::LeftAlone, "",
         "changes are kept for this run only"},
        {"a damaged file in a read-only folder",
         [](const fs::path& path) {
             WriteRaw(path, R"({"palette":"colour-blind","volume":0.5,"played":)");
             fs::permissions(path.parent_path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         Outcome::LeftAlone, "", "could not be kept aside", -1, true},
        {"an array nested 100,000 deep", content(Nested(100000)), Outcome::KeptAside, nothingRead, "nested deeper than 64"},
        {"a member nested 100,000 deep among good ones",
         content(R"({"palette":"colour-blind","deep":)" + Nested(100000) + R"(,"volume":0.5})"), Outcome::KeptAside, twoRead,
         R"(member "deep": malformed JSON (nested deeper than 64)"},
        {"an array at the top", content(R"([{"played":12}])"), Outcome::KeptAside, nothingRead,
         "expected a JSON object, got an array"},
        {"NaN", content(R"({"palette":"colour-blind","played":NaN,"volume":0.5})"), Outcome::KeptAside, twoRead,
         R"(member "played": malformed JSON)"},
        {"a file cut short", content(R"({"palette":"colour-blind","volume":0.5,"played":12,"daily.2026-12-24":[1,)"),
         Outcome::KeptAside, R"({"palette":"colour-blind","volume":0.5,"played":13})", "cut short", 12},
        {"a number no type holds in a key never read",
         content(R"({"palette":"colour-blind","unused":1e400,"volume":0.5,"played":12})"), Outcome::KeptAside,
         R"({"palette":"colour-blind","volume":0.5,"played":13})",
         R"(member "unused": a number that does not fit any type)", 12},
        {"a name twice", content(R"({"played":12,"palette":"plain","played":3,"palette":"colour-blind","volume":0.5})"),
         Outcome::KeptAside, R"({"played":13,"palette":"colour-blind","volume":0.5})",
         R"(member "played": appears more than once)", 3},
        {"text after the object", content(R"({"palette":"colour-blind","volume":0.5} {"played":1})"), Outcome::KeptAside,
         twoRead, "text after the end of the object"},
        {"a value of another kind", content(R"({"palette":"colour-blind","volume":0.5,"played":"twelve"})"),
         Outcome::ReadWhole, twoRead, R"(member "played" held another kind of value)"},
    };
}

class HostilePreferenceFile : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wobbly-hostile-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ / PreferenceStore::kFileName;
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }
    fs::path Kept() const { return path_.string() + PreferenceStore::kDamagedSuffix + "1"; }

    fs::path folder_, path_;
};

TEST_P(HostilePreferenceFile, OpensKeepsWhatStillReadsAndNeverLosesTheBytesFound) {
    const Hostile& c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    c.plant(path_);
    const fs::file_type planted = fs::symlink_status(path_).type();
    const bool small = planted == fs::file_type::regular && fs::file_size(path_) < (1u << 20);
    const std::string found = small ? ReadRaw(path_) : std::string();
    engine::Log::Capture log;

    PreferenceStore store(path_);
    EXPECT_EQ(store.GetInt("played", -1), c.played);
    store.SetInt("played", 13);  // a round's end
    EXPECT_EQ(store.GetInt("played"), 13) << "the store stays usable";

    ASSERT_EQ(log.lines().size(), 1u) << Lines(log);
    EXPECT_TRUE(log.ContainsError(c.logged)) << log.lines()[0].text;
    switch (c.outcome) {
        case Outcome::KeptAside:
        case Outcome::ReadWhole:
            EXPECT_TRUE(log.ContainsError("kept it as " + Kept().string())) << log.lines()[0].text;
            EXPECT_EQ(fs::symlink_status(Kept()).type(), planted) << "what sat there is kept aside as it was";
            if (small) {
                EXPECT_EQ(ReadRaw(Kept()), found);
            }
            EXPECT_EQ(Json::parse(ReadRaw(path_)), Json::parse(c.after));
            break;
        case Outcome::LeftAlone:
            EXPECT_EQ(fs::symlink_status(path_).type(), planted);
            if (small) {
                EXPECT_EQ(ReadRaw(path_), found) << "never written over";
            }
            EXPECT_FALSE(fs::exists(fs::symlink_status(Kept())));
            break;
    }

    log.Clear();
    const PreferenceStore next(path_);
    if (c.outcome != Outcome::LeftAlone) {
        EXPECT_TRUE(log.lines().empty()) << "the next start reads a whole file: " << Lines(log);
        EXPECT_EQ(next.GetInt("played"), 13);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePreferenceFile, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Hostile>& param) {
                             std::string name = param.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The writer is never asked for more depth than a reader takes back, whatever a caller built.
TEST_F(HostilePreferenceFile, AValueDeeperThanAnyFileMayHoldIsNotWritten) {
    const Json deep = Json::parse(Nested(100000));
    WriteRaw(path_, "{}");
    EXPECT_THROW(engine::WriteJsonFile(path_, deep), engine::JsonError);
    EXPECT_EQ(ReadRaw(path_), "{}");
}

}  // namespace
