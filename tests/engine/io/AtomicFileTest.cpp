// Whole-file replacement through a temporary file, and moving a file aside under a free name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

// Exercises whole-file writes, limited reads, moving aside and clean-up of temporaries against a
// real folder made fresh for each test. SetUp only derives path_ inside that folder and creates no
// file there, so a test starts with nothing at the target. Tests plant files, links or pipes
// beside path_, call AtomicFile, then check the disk with Entries and ReadRaw, which do not go
// through AtomicFile and so cannot hide its mistakes. TearDown deletes the folder with whatever a
// test left in it.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wobbly-atomic-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a mutable buffer and folder_
        // may be taken from pattern only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "save").string();
    }
    void TearDown() override { fs::remove_all(folder_); }
    // A file that cannot be opened gives an empty string here, not an error, so an empty result
    // does not prove that the file exists.
    static std::string ReadRaw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Directory iteration has no defined order; sorting lets a test compare the whole listing with
    // a literal list. Links and folders are listed too, by name only.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    // An absent file is an ordinary answer, nullopt, and not an exception.
    EXPECT_EQ(AtomicFile::ReadIfExists(path_), std::nullopt);
    AtomicFile::Write(path_, "a longer first content");
    // The explicit length keeps the zero byte: built from the literal alone, the string would stop
    // at "sh". It is also shorter than the first content, so writing over the old file without
    // cutting it would leave a visible tail.
    AtomicFile::Write(path_, std::string("sh\0rt", 5));
    EXPECT_EQ(AtomicFile::ReadIfExists(path_), std::string("sh\0rt", 5));
    EXPECT_EQ(Entries(), std::vector<std::string>{"save"}) << "no temporary file is left";
}

TEST_F(AtomicFileTest, MovingAsideTakesTheFirstFreeNameAndReplacesNothing) {
    // With ".old-1" taken, the search has to go on to ".old-2", and the earlier file must keep its
    // bytes.
    std::ofstream(path_ + ".old-1") << "kept earlier";
    std::ofstream(path_) << "now";
    EXPECT_EQ(AtomicFile::MoveAside(path_, ".old-"), path_ + ".old-2");
    EXPECT_EQ(ReadRaw(path_ + ".old-1"), "kept earlier");
    EXPECT_EQ(ReadRaw(path_ + ".old-2"), "now");
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(AtomicFileTest, AFolderThatIsMissingFailsLoudly) {
    EXPECT_THROW(AtomicFile::Write((folder_ / "missing" / "save").string(), "x"), std::system_error);
    // Here the folder exists but nothing was ever written at path_, so the move has no source;
    // that is an error too, unlike reading an absent file.
    EXPECT_THROW(AtomicFile::MoveAside(path_, ".old-"), std::system_error);
}

// What sits at the path decides whether it is read at all: only a regular file is, and only up
// to the limit. None of these may block or read without end.
TEST_F(AtomicFileTest, OnlyARegularFileOfSaneSizeIsRead) {
    // arrange is a plain function pointer, so its lambdas can capture nothing and must derive each
    // name from the path they are given. readable means only that the read does not throw.
    struct Case {
        const char* what;
        void (*arrange)(const std::string& path);
        bool readable;
    };
    // Links are judged by what they lead to. The limit is inclusive: with 100 passed below, 100
    // bytes are read and 101 are refused. A dangling link counts as readable because it must not
    // throw.
    const Case cases[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
        {"a link to an endless device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, false},
        {"a link to a pipe",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo((path + "-pipe").c_str(), 0600), 0);
             fs::create_symlink(path + "-pipe", path);
         },
         false},
        {"a file above the limit", [](const std::string& path) { std::ofstream(path) << std::string(101, 'x'); }, false},
        {"a file at the limit", [](const std::string& path) { std::ofstream(path) << std::string(100, 'x'); }, true},
        {"a link to a regular file",
         [](const std::string& path) {
             std::ofstream(path + "-target") << "linked";
             fs::create_symlink(path + "-target", path);
         },
         true},
        {"a dangling link", [](const std::string& path) { fs::create_symlink(path + "-nowhere", path); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases also leave "-pipe" and "-target" files beside the path, and mkfifo and
        // create_symlink fail on a name already in use, so each case starts from an empty folder.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        c.arrange(path_);
        if (c.readable)
            EXPECT_NO_THROW(AtomicFile::ReadIfExists(path_, 100));
        else
            EXPECT_THROW(AtomicFile::ReadIfExists(path_, 100), engine::NotAReadableFile);
    }
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    // resize_file works only on a file that exists, so an empty one is made first. The read below
    // passes no limit and so checks the default, one byte beyond it.
    std::ofstream(path_) << "";
    fs::resize_file(path_, AtomicFile::kDefaultReadLimit + 1);  // sparse: no disk is spent on it
    EXPECT_THROW(AtomicFile::ReadIfExists(path_), engine::NotAReadableFile);
}

TEST_F(AtomicFileTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    const std::string elsewhere = (folder_ / "elsewhere").string();
    std::ofstream(elsewhere) << "not yours";
    // Two guessable names are occupied: the plain ".tmp" one and the bare prefix of the temporary
    // names. Following either link would overwrite the file called elsewhere.
    fs::create_symlink(elsewhere, path_ + ".tmp");
    fs::create_symlink(elsewhere, AtomicFile::TemporaryPrefix(path_));
    AtomicFile::Write(path_, "saved");
    EXPECT_EQ(ReadRaw(path_), "saved");
    EXPECT_EQ(ReadRaw(elsewhere), "not yours");
    // symlink_status does not follow links, so this proves that path_ itself is a regular file and
    // not a link to one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));
}

TEST_F(AtomicFileTest, TemporariesLeftByKilledWritesAreRemovedAndNothingElse) {
    const std::string target = (folder_ / "target").string();
    std::ofstream(target) << "kept";
    // Of these only the first two go: their endings are eight lower-case letters or digits.
    // "short" has five characters, "ABCD1234" is in capitals, "save.tmp" has no ending and
    // "notes.txt" no marker.
    for (const char* name : {"save.tmp-abcd1234", "prefs.json.tmp-0000zzzz", "save.tmp-short", "save.tmp-ABCD1234",
                             "save.tmp", "notes.txt"})
        std::ofstream(folder_ / name) << "x";
    // The link's name fits the pattern, so the link is the third entry removed, while the file it
    // leads to stays. The folder's name fits as well, but a folder is never removed.
    fs::create_symlink(target, folder_ / "link.tmp-linkname");
    fs::create_directory(folder_ / "dir.tmp-folder00");
    EXPECT_EQ(AtomicFile::RemoveLeftTemporaries(folder_.string()), 3);
    // The sort compares bytes, so the capitals of "ABCD1234" come before "short".
    EXPECT_EQ(Entries(), (std::vector<std::string>{"dir.tmp-folder00", "notes.txt", "save.tmp", "save.tmp-ABCD1234",
                                                   "save.tmp-short", "target"}));
    EXPECT_EQ(ReadRaw(target), "kept");
}

// Two real processes save one path as fast as they can while this one reads it: with a
// temporary file each, every read finds one whole content, never an empty or spliced file.
TEST_F(AtomicFileTest, TwoProcessesSavingOnePathNeverMixTheirFiles) {
    // The contents differ in both letter and length, so a splice, a cut file or a leftover tail
    // equals neither of them.
    const std::string first(3000, 'a'), second(2000, 'b');
    // The file must exist before the writers start, because the loop below counts a missing file
    // as a mixed read.
    AtomicFile::Write(path_, first);
    std::vector<pid_t> writers;
    for (const std::string* content : {&first, &second}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            // No exception may leave the child, or it would unwind into the copied test runner.
            // The child ends with _exit, which skips the exit handlers and the stream buffers
            // inherited from the parent.
            try {
                for (int i = 0; i < 150; ++i) AtomicFile::Write(path_, *content);
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        writers.push_back(pid);
    }
    // Each writer is reaped once; its exit status says whether all its saves succeeded.
    std::vector<int> statuses(writers.size(), -1);
    // Polls without blocking and returns true while at least one writer has not been reaped. A
    // stored status other than -1 keeps a finished process from being waited for twice. A writer
    // ended by a signal is recorded as 128, which fails the check for 0 below.
    const auto running = [&] {
        bool any = false;
        for (std::size_t k = 0; k < writers.size(); ++k) {
            if (statuses[k] != -1) continue;
            int status = 0;
            if (::waitpid(writers[k], &status, WNOHANG) == writers[k])
                statuses[k] = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            else
                any = true;
        }
        return any;
    };
    int reads = 0, mixed = 0;
    // The deadline turns a stuck writer into a failed test after 60 seconds instead of an endless
    // run.
    for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         running() && std::chrono::steady_clock::now() < giveUp;) {
        const std::optional<std::string> read = AtomicFile::ReadIfExists(path_);
        ++reads;
        if (!read || (*read != first && *read != second)) ++mixed;
    }
    // A writer still at -1 outlived the deadline. It is killed and reaped so that no process goes
    // on writing in the folder, and its status stays -1, so the check fails for it.
    for (std::size_t k = 0; k < writers.size(); ++k) {
        if (statuses[k] == -1) {
            ::kill(writers[k], SIGKILL);
            ::waitpid(writers[k], nullptr, 0);
        }
        EXPECT_EQ(statuses[k], 0) << "writer " << k;
    }
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(Entries(), std::vector<std::string>{"save"}) << "no temporary file is left";
}

}  // namespace
