// Whole-file replacement through a temporary file, and moving a file aside under a free name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/io/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wobbly-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "save").string();
    }
    void TearDown() override { fs::remove_all(folder_); }
    static std::string ReadRaw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    EXPECT_EQ(AtomicFile::ReadIfExists(path_), std::nullopt);
    AtomicFile::Write(path_, "a longer first content");
    AtomicFile::Write(path_, std::string("sh\0rt", 5));
    EXPECT_EQ(AtomicFile::ReadIfExists(path_), std::string("sh\0rt", 5));
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPath(path_)));
}

TEST_F(AtomicFileTest, MovingAsideTakesTheFirstFreeNameAndReplacesNothing) {
    std::ofstream(path_ + ".old-1") << "kept earlier";
    std::ofstream(path_) << "now";
    EXPECT_EQ(AtomicFile::MoveAside(path_, ".old-"), path_ + ".old-2");
    EXPECT_EQ(ReadRaw(path_ + ".old-1"), "kept earlier");
    EXPECT_EQ(ReadRaw(path_ + ".old-2"), "now");
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(AtomicFileTest, AFolderThatIsMissingFailsLoudly) {
    EXPECT_THROW(AtomicFile::Write((folder_ / "missing" / "save").string(), "x"), std::system_error);
    EXPECT_THROW(AtomicFile::MoveAside(path_, ".old-"), std::system_error);
}

}  // namespace
