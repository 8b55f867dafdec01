// The driver's command loop.
#include "frontends/headless/ScriptRunner.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>

#include "frontends/headless/Command.h"

namespace frontends::headless {

namespace {

// A settle gives up after this much game time: something keeps the board busy for ever.
constexpr double kSettleLimitSeconds = 600.0;

// Runs a script against a session, one command per line. RunScript reads a line, ParseCommand
// turns it into a Command, and Execute maps that to calls on the session. An empty string means
// success all along this path; other text ends the run with status 2. Only the state and reader
// commands write to out, while errors go to err with their line number.
std::string Execute(Session& s, const Command& c, std::ostream& out, bool& quit) {
    using K = Command::Kind;
    switch (c.kind) {
        case K::Blank:
            return {};
        case K::Frames:
            for (long i = 0; i < c.count; ++i) s.Frame();
            return {};
        case K::Wait: {
            const double end = s.gameTime() + c.seconds;
            // A stopped clock (time scale 0) would never get there.
            const double giveUp = s.gameTime() + c.seconds + kSettleLimitSeconds;
            long guard = 0;
            // The tolerance absorbs rounding in the summed steps. Ten steps of 0.1 from zero add
            // up to 0.9999999999999999, so a wait of 1 second would otherwise run an eleventh
            // frame.
            while (s.gameTime() + 1e-9 < end) {
                s.Frame();
                if (++guard > 10'000'000 || s.gameTime() > giveUp) return "wait: game time does not advance";
            }
            return {};
        }
        case K::Settle: {
            const double limit = s.gameTime() + kSettleLimitSeconds;
            long guard = 0;
            // A session that is already idle runs no frame at all.
            while (s.Busy()) {
                // The frame count is what ends the loop when the clock stands still, as the time
                // limit is then never reached.
                if (s.gameTime() > limit || ++guard > 10'000'000) {
                    const std::string pending = s.PendingWork();
                    return "settle: still busy after 600 s of game time" +
                           (pending.empty() ? std::string() : "; pending: " + pending);
                }
                s.Frame();
            }
            return {};
        }
        case K::Tap:
            return s.Tap(c.column, c.row);
        case K::Click:
            return s.Click(c.button);
        case K::Toggle:
            return s.Toggle(c.button);
        case K::Key:
            return s.Key(c.key);
        case K::Date:
            return s.SetDate(c.button);
        case K::Pick:
            return s.Pick(c.button);
        case K::Replay:
            return s.Replay(c.button);
        case K::Watch:
            return s.Watch(c.button);
        case K::Paste:
            return s.Paste(c.button);
        case K::Screen:
            // The command's column carries the width and its row the height.
            return s.Resize(c.column, c.row);
        case K::Clipboard:
            if (c.button == "refuse-last") return s.RefuseLastCopy();
            return s.RefuseCopies(c.button == "refuse");
        case K::Pause:
            s.Pause(true);
            return {};
        case K::Resume:
            s.Pause(false);
            return {};
        case K::Quit:
            s.Quit();
            quit = true;
            return {};
        case K::State:
            // The flush hands the line over before the next command is read, and brings a write
            // error to light in time for the check below.
            out << s.StateJson() << '\n' << std::flush;
            // A state line that never arrived must not pass for one that did.
            if (!out) return "state: cannot write the state line to standard output";
            return {};
        case K::Reader:
            out << s.ReaderJson() << '\n' << std::flush;
            if (!out) return "reader: cannot write the screen reader's line to standard output";
            return {};
    }
    return {};
}

}  // namespace

int RunScript(Session& session, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    // Blank lines count too, so the number matches the line's place in the script.
    for (long number = 1; std::getline(in, line); ++number) {
        std::string problem;
        const auto command = ParseCommand(line, problem);
        bool quit = false;
        // When parsing yields no command, problem keeps the parser's message; otherwise Execute's
        // result replaces it.
        if (command) problem = Execute(session, *command, out, quit);
        if (!problem.empty()) {
            err << "error: line " << number << ": " << problem << '\n';
            return 2;
        }
        // Lines after a quit are never read.
        if (quit) return 0;
    }
    // Input that ends without a quit also succeeds, but the session's Quit is not called.
    return 0;
}

}  // namespace frontends::headless
