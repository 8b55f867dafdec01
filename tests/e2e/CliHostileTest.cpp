// The driver against what comes from outside: a second copy on the same data folder, junk
// lines, an output that cannot be written, a pipe at the progress path, hostile preference
// files, an asset number no type can hold, and the temporary folder of a run without one of its own.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <thread>

#include "e2e/CliHarness.h"
#include "engine/io/PreferenceStore.h"

namespace e2e {
namespace {

// Runs a shell command line; the driver's standard error goes to a file read back into err.
struct Shell {
    int status = -1;
    std::string err;
};

// Adds to CliTest a way to run the driver under a hand-written shell line, for what Run cannot
// express: a full or closed output, an environment variable, no --data-dir.
class E2eHostile : public CliTest {
protected:
    // The redirection is appended at the end, so in a pipeline it applies to the last command, the
    // driver, and the status is that command's too.
    Shell RunShell(const std::string& commandLine) {
        const auto errFile = base / ("shell-err-" + std::to_string(runs++) + ".txt");
        const int raw = std::system((commandLine + " 2> " + Quote(errFile.string())).c_str());
        return Shell{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(errFile)};
    }
    static std::string Cli() { return Quote(WOBBLY_CLI_PATH); }
};

// A copy of the driver that keeps running on the data folder until its input ends.
class Holder {
public:
    // The copy reads its script from a named pipe, so the test decides when that input ends. The
    // write end is opened after the fork and the child inherits no copy of it; otherwise closing
    // it in Finish would not bring end of input.
    Holder(const std::filesystem::path& data, const std::filesystem::path& base) : out_(base / "holder-out.txt") {
        const std::filesystem::path pipe = base / "holder-in";
        ::mkfifo(pipe.c_str(), 0600);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Blocks until the parent opens the pipe for writing at the end of the constructor;
            // the two opens wait for each other.
            const int in = ::open(pipe.c_str(), O_RDONLY);
            const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::execl(WOBBLY_CLI_PATH, WOBBLY_CLI_PATH, "--data-dir", data.c_str(), "--seed", "1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        input_ = ::open(pipe.c_str(), O_WRONLY);
    }
    ~Holder() { Finish(); }

    // True once the copy has answered a state command, so it holds the folder.
    bool WaitUntilRunning() {
        const std::string script = "state\n";
        if (::write(input_, script.data(), script.size()) != static_cast<ssize_t>(script.size())) return false;
        // Polls up to 600 times, 50 ms apart, so about 30 seconds before giving up.
        for (int i = 0; i < 600; ++i) {
            if (ReadText(out_).find('\n') != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Ends its input: the driver exits 0.
    int Finish() {
        // The destructor calls Finish again after a test has done so; pid_ is then -1, which keeps
        // the pipe from being closed twice and the wait from being repeated.
        if (pid_ <= 0) return -1;
        ::close(input_);
        // Waiting here means the process is gone, and its hold on the folder with it, before the
        // caller starts another run.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
    int input_ = -1;
};

TEST_F(E2eHostile, ASecondCopyOnTheSameDataFolderStopsUnlessToldToShare) {
    // The destructor ends the copy even when an assertion below returns early, so it does not
    // outlive the test.
    Holder holder(data, base);
    ASSERT_TRUE(holder.WaitUntilRunning());

    const CliRun second = Run("state\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.states.empty());
    EXPECT_NE(second.err.find("another copy of the game is using " + data.string()), std::string::npos) << second.err;

    const CliRun shared = Run("settle\nstate\n", {"--seed", "2", "--shared-data-dir"});
    EXPECT_EQ(shared.status, 0) << shared.err;
    EXPECT_EQ(shared.states.size(), 1u);

    // The holder has to exit before the next run, which goes without the sharing option and would
    // otherwise stop with status 1.
    EXPECT_EQ(holder.Finish(), 0);
    const CliRun after = Run("state\n");
    EXPECT_EQ(after.status, 0) << "the folder is free once the first copy is gone: " << after.err;
}

TEST_F(E2eHostile, AnUnknownCommandIsQuotedShortAndEscaped) {
    // Two terminal escape sequences, then 1,048,576 letters, then a byte that is not valid UTF-8.
    // None of it is a newline, so the driver gets it as one script line, the second.
    const std::string junk = "\x1b]0;owned\x07\x1b[2J" + std::string(1 << 20, 'z') + "\xff";
    const CliRun run = Run("settle\n" + junk + "\nstate\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.states.empty());
    EXPECT_LT(run.err.size(), 200u) << "a short excerpt, not the whole line";
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no escape code reaches the terminal";
    // rfind from position 0 can match just at the start, so this checks a prefix. The doubled
    // backslashes expect the visible text \x1b in the message, not the byte itself.
    EXPECT_EQ(run.err.rfind("error: line 2: unknown command \"\\x1b]0;owned\\x07\\x1b[2Jzzz", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("bytes)"), std::string::npos) << run.err;
}

TEST_F(E2eHostile, AStateLineThatCannotBeWrittenIsAnError) {
    // /dev/full opens normally but fails on writing with no space left; >&- starts the driver with
    // its standard output already closed.
    for (const char* output : {"> /dev/full", ">&-"}) {
        SCOPED_TRACE(output);
        const Shell run = RunShell("printf 'state\\n' | " + Cli() + " --data-dir " + Quote(data.string()) + " " + output);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("error: line 1: state: cannot write"), std::string::npos) << run.err;
    }
}

TEST_F(E2eHostile, ARunWithoutADataFolderLeavesNothingBehind) {
    const std::filesystem::path temporary = base / "tmp";
    std::filesystem::create_directories(temporary);
    for (const char* script : {"settle\\nstate\\n", "settle\\nquit\\n", "bogus\\n"}) {
        SCOPED_TRACE(script);
        // No --data-dir is passed, and TMPDIR points this one command at a folder the test can
        // inspect afterwards.
        const Shell run = RunShell("printf '" + std::string(script) + "' | TMPDIR=" + Quote(temporary.string()) + " " + Cli() +
                                   " --seed 4 > /dev/null");
        EXPECT_TRUE(run.status == 0 || run.status == 2) << run.err;
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "the run's own folder is gone";
    }
}

TEST_F(E2eHostile, APipeAtTheProgressPathIsKeptAsideWithoutAHang) {
    std::filesystem::create_directories(data);
    // Opening a pipe for reading waits for a writer, and there is none here, so a plain open of
    // the progress file would hang the start.
    ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0);
    const CliRun run = Run("settle\nstate\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Full(run.states.at(0)));
    EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;
    EXPECT_EQ(std::filesystem::status(data / "kelopp.damaged-1").type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile()));
    EXPECT_EQ(Saved().tiles.size(), 25u) << "the board was saved at quit";
}

// Each once hung the start, filled memory, or crashed the first settings change on every start.
TEST_F(E2eHostile, AHostilePreferenceFileIsKeptAsideAndTheGamePlaysOn) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* logged;
    };
    const auto content = [](std::string bytes) { return [bytes](const fs::path& path) { std::ofstream(path) << bytes; }; };
    const std::vector<Case> cases = {
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, "is not a regular file"},
        {"a file of 100 MB",
         [](const fs::path& path) {
             // The unnamed stream closes at the end of this statement, so the brace is written
             // before the file is stretched with zero bytes to 104,857,600.
             std::ofstream(path) << "{";
             fs::resize_file(path, 100u << 20);
         },
         "is larger than"},
        {"an array nested 100,000 deep", content(std::string(100000, '[') + std::string(100000, ']')), "nested deeper than 64"},
        {"a speed beside a number no type holds", content(R"({"settings.speed":"fast","unused":1e400})"),
         "a number that does not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty folder keeps the cases apart and makes the suffix .damaged-1
        // right for each of them.
        fs::remove_all(data);
        fs::create_directories(data);
        const fs::path prefs = data / engine::PreferenceStore::kFileName;
        c.plant(prefs);
        // symlink_status looks at the link itself, not at the device behind it, so the comparison
        // after the run shows that the link was moved aside as a link.
        const fs::file_type planted = fs::symlink_status(prefs).type();

        const CliRun run = Run("settle\nclick settings\nsettle\ntoggle hint\nclick close\nsettle\nclick start\nsettle\n"
                               "tap 0 0\nsettle\nstate\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.states.size(), 1u);
        EXPECT_TRUE(Full(run.states[0]));
        EXPECT_FALSE(run.states[0]["settings"]["hint"]);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line says it: " << run.err;
        EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("kept it as " + prefs.string() + ".damaged-1"), std::string::npos) << run.err;
        EXPECT_EQ(fs::symlink_status(prefs.string() + ".damaged-1").type(), planted);
        const Json kept = Json::parse(ReadText(prefs));
        EXPECT_EQ(kept.value("settings.hint", ""), "off");
        if (std::string(c.what).find("speed") != std::string::npos) {
            EXPECT_EQ(run.states[0]["settings"]["speed"], "fast") << "what still reads is kept";
        }
    }
}

TEST_F(E2eHostile, ABestScoreBehind40000BlanksIsKeptWithoutACrash) {
    std::filesystem::create_directories(data);
    // The object has no closing brace, so this is not valid JSON, yet the score after the blanks
    // must still be recovered.
    std::ofstream(SaveFile()) << R"({"bestScore":)" << std::string(40000, ' ') << "1234";
    const CliRun run = Run("settle\nstate\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.states.at(0)["bestScore"], 1234);
    EXPECT_NE(run.err.find("kept it as " + SaveFile().string() + ".damaged-1"), std::string::npos) << run.err;
    EXPECT_EQ(Saved().bestScore, 1234) << "the next start keeps it too";
}

TEST_F(E2eHostile, AnAssetNumberThatFitsNoTypeIsOneMessage) {
    const std::filesystem::path assets = base / "assets";
    // Works on a copy because the test edits a file. The environment variable wins over the path
    // built in.
    std::filesystem::copy(std::getenv("WOBBLY_ASSETS_DIR") ? std::getenv("WOBBLY_ASSETS_DIR") : WOBBLY_ASSETS_DIR, assets,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path gameplay = assets / "_Configuration" / "Gameplay.json";
    std::string text = ReadText(gameplay);
    // Replaces what stands between the colon's space and the next comma: a value of 0.3, say,
    // becomes 1e400, beyond a double's largest of about 1.8e308.
    const std::string member = "\"blockMovementTime\": ";
    const std::size_t at = text.find(member) + member.size();
    text.replace(at, text.find(',', at) - at, "1e400");
    std::ofstream(gameplay, std::ios::trunc) << text;

    const Shell run = RunShell("printf 'state\\n' | WOBBLY_ASSETS_DIR=" + Quote(assets.string()) + " " + Cli() +
                               " --data-dir " + Quote(data.string()) + " > /dev/null");
    // Status 1 marks a start that failed, as for the second copy above; script errors give 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("Gameplay.json: field \"blockMovementTime\": a number that does not fit"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace e2e
