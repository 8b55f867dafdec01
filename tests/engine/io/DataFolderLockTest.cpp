// The data folder's lock: one holder at a time, across processes, and free again once the
// holder is gone in any way.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/DataFolderLock.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;

// Checks who may hold the lock on a data folder, first inside one process and then against a
// forked one. Each test locks a fresh temporary folder, and most build a further DataFolderLock on
// it just to read the status. The lock belongs to the object, so scope, moves and temporaries
// decide when it is free.
class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wobbly-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndFreeOnceItGoes) {
    // The optional lets the test destroy the moved-from object while the lock it gave away is
    // still held.
    std::optional<DataFolderLock> first(std::in_place, folder_);
    EXPECT_EQ(first->status(), DataFolderLock::Status::Held);
    const DataFolderLock second(folder_);
    EXPECT_EQ(second.status(), DataFolderLock::Status::Busy);
    EXPECT_NE(second.problem().find("another copy of the game is using " + folder_.string()), std::string::npos);
    DataFolderLock moved = std::move(*first);
    first.reset();
    EXPECT_EQ(DataFolderLock(folder_).status(), DataFolderLock::Status::Busy) << "the moved lock is still held";
    // A missing folder gives Failed, not Busy. Assigning that failed lock over the held one must
    // release the held one.
    moved = DataFolderLock(folder_ / "elsewhere-that-is-missing");
    EXPECT_EQ(moved.status(), DataFolderLock::Status::Failed);
    EXPECT_TRUE(DataFolderLock(folder_).held()) << "released when replaced";
}

TEST_F(DataFolderLockTest, ALinkAtTheLockNameIsRefused) {
    fs::create_symlink(folder_ / "target", folder_ / DataFolderLock::kFileName);
    EXPECT_EQ(DataFolderLock(folder_).status(), DataFolderLock::Status::Failed);
    // The link's target does not exist, so opening through the link with creation would have made
    // it; its absence shows that the link was not followed.
    EXPECT_FALSE(fs::exists(folder_ / "target"));
}

// A real second process holds the lock; it is freed when that process is killed outright.
TEST_F(DataFolderLockTest, AnotherProcessHoldsItUntilItIsKilled) {
    // The child sends one byte after trying the lock, so the parent never tests the folder too
    // early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        const DataFolderLock lock(folder_);
        const char held = lock.held() ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        // The loop never ends, so the lock's destructor does not run in the child; only the kill
        // can free the lock.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    // The parent has closed its own write end, so a child that dies early gives end of file, a
    // count of 0, instead of a hang.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(DataFolderLock(folder_).status(), DataFolderLock::Status::Busy);
    ::kill(holder, SIGKILL);
    // Once waitpid returns, the process is gone and its descriptors are closed, so the next
    // attempt does not race with its end.
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    EXPECT_TRUE(DataFolderLock(folder_).held());
}

}  // namespace
