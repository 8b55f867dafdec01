// The driver's command loop against a stand-in game: what each command does to the game, the
// exit status, and that a bad line stops everything at once without a save.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/ScriptRunner.h"

namespace frontends::headless {
namespace {

// Runs scripts through RunScript against a fake game and checks the exit status, both output
// streams and the calls the game received. The fake counts its frames, adds dt to its clock on
// each and stays busy until busyFrames has run down, so a test sets busyFrames to choose how long
// a settle takes. Taps, clicks, pauses and quits are only written down in calls, in order.
struct FakeSession : Session {
    void Frame() override {
        ++frames;
        time += dt;
        if (busyFrames > 0) --busyFrames;
    }
    double gameTime() const override { return time; }
    bool Busy() const override { return busyFrames > 0; }
    std::string PendingWork() const override { return busyFrames > 0 ? "task spin on Grid" : ""; }
    std::string Tap(int column, int row) override {
        calls.push_back("tap " + std::to_string(column) + " " + std::to_string(row));
        // An empty string means the tap was accepted, any other is the reason for refusing it. The
        // call is recorded either way.
        return column < 5 && row < 5 ? std::string() : "tap: no tile there";
    }
    std::string Click(const std::string& button) override {
        calls.push_back("click " + button);
        return {};
    }
    void Pause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void Quit() override { calls.push_back("quit"); }
    std::string StateJson() override { return "{\"frame\":" + std::to_string(frames) + "}"; }

    long frames = 0;
    double time = 0.0;
    // A quarter of a second is exact in binary, so the clock gathers no rounding error and a wait
    // of 1 is four frames.
    double dt = 0.25;
    long busyFrames = 0;
    std::vector<std::string> calls;
};

struct Outcome {
    int status;
    std::string out, err;
};

Outcome RunOn(FakeSession& s, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = RunScript(s, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(ScriptRunner, RunsEachCommandAndEndsWithZeroAtTheEndOfInput) {
    FakeSession s;
    s.busyFrames = 3;
    const Outcome r = RunOn(s, "frames 2\nstate\nwait 1\nstate\nsettle\n# note\n\ntap 1 2\nclick next\npause\nresume\nstate\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Two frames, then four for the wait, make 6. The three busy frames are used up by then, so
    // the settle adds none.
    EXPECT_EQ(r.out, "{\"frame\":2}\n{\"frame\":6}\n{\"frame\":6}\n") << "a settle on a quiet game runs no frame";
    EXPECT_EQ(s.calls, (std::vector<std::string>{"tap 1 2", "click next", "pause", "resume"}))
        << "the end of input neither quits nor saves";
}

TEST(ScriptRunner, SettleRunsUntilQuietAndFailsOnAGameThatNeverSettles) {
    FakeSession s;
    s.busyFrames = 5;
    EXPECT_EQ(RunOn(s, "settle\n").status, 0);
    EXPECT_EQ(s.frames, 5);

    FakeSession stuck;
    // At 0.25 s a frame this is 250 million seconds of game time, far beyond the limit at which a
    // settle gives up.
    stuck.busyFrames = 1'000'000'000;
    const Outcome r = RunOn(stuck, "frames 1\nsettle\nstate\n");
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 can only match at the start, so this checks how the text begins.
    EXPECT_EQ(r.err.rfind("error: line 2: settle", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("pending: task spin on Grid"), std::string::npos) << "says what never ends: " << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_LE(stuck.time, 1.0 + 600.0 + stuck.dt) << "gives up after 600 s of game time";
}

TEST(ScriptRunner, QuitEndsTheScriptWithZero) {
    FakeSession s;
    // The bogus line would give status 2 if it were reached, so a 0 shows that nothing after quit
    // is read as a command.
    const Outcome r = RunOn(s, "quit\nstate\nbogus\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(s.calls, std::vector<std::string>{"quit"});
}

struct BadScript {
    const char* script;
    const char* errPrefix;
};

inline void PrintTo(const BadScript& b, std::ostream* os) { *os << ::testing::PrintToString(std::string(b.script)); }

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, StopAtOnceWithTwoAndNameTheLine) {
    FakeSession s;
    const Outcome r = RunOn(s, GetParam().script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(GetParam().errPrefix, 0), 0u) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    // The first line break is also the last character, so the message is a single line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
    EXPECT_EQ(r.out, "") << "nothing after the bad line ran";
    for (const std::string& call : s.calls) EXPECT_NE(call, "quit") << "a bad line must not save";
}

INSTANTIATE_TEST_SUITE_P(Table, BadScripts,
                         ::testing::Values(BadScript{"jump\nstate\n", "error: line 1: "},
                                           BadScript{"frames 1\n\nframes x\nstate\n", "error: line 3: "},
                                           BadScript{"tap 9 9\nstate\nquit\n", "error: line 1: tap: no tile there"},
                                           BadScript{"# c\nwait -1\nquit\n", "error: line 2: "}));

}  // namespace
}  // namespace frontends::headless
