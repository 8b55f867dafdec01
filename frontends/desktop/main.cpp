// Starts the desktop program: reads the few developer options, opens the window and runs.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "frontends/desktop/DesktopApp.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/Replay.h"

namespace {

// Turns the command line into Options, then opens the app, runs it and writes the stats if a path
// was given. Options are read left to right, and a malformed one ends the program with the usage
// text and status 1 before any window opens. Signals only ask the app to quit, so Run can return
// normally and the stats still get written. Failures after parsing print one message and also give
// status 1.
void OnSignal(int) { frontends::desktop::DesktopApp::RequestQuit(); }

// Returns the failure status so that a bad option can end main with one statement; --help drops
// that value and returns 0.
int Usage() {
    std::fprintf(stderr, "usage: wobbly [--assets DIR] [--data DIR] [--size WIDTHxHEIGHT] [--demo] [--screenshot FILE.png [--frames N]]\n"
                 "              [--press X,Y,FRAME[,HOLD_FRAMES]]... [--tap COLUMN,ROW,FRAME[,HOLD_FRAMES]]...\n"
                 "              [--samples N] [--seed N] [--stats FILE.json] [--date YYYY-MM-DD]\n"
                 "              [--first-round on|off] [--replay CODE]\n"
                 "--samples: multisampling; by default 4 on a GPU and none on a software renderer\n"
                 "--first-round: whether a fresh record starts with the guided round (on; the environment's\n"
                 "               WOBBLY_FIRST_ROUND=off turns it off unless this option is given)\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else, so that start-up times count from here.
    frontends::desktop::FrameStats stats;
    // While this stays empty, the app gets no stats object and nothing is written.
    std::string statsPath;
    frontends::desktop::Options options;
    options.assetsDir = WOBBLY_ASSETS_DIR;
    // Test suites that play from fresh folders turn the lesson off once, for every run.
    if (const char* firstRound = std::getenv("WOBBLY_FIRST_ROUND")) options.firstRound = std::string_view(firstRound) != "off";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last fails this test, matches no branch and ends
        // in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            Usage();
            return 0;
        } else if (arg == "--assets" && hasValue) {
            options.assetsDir = argv[++i];
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--size" && hasValue) {
            int width = 0, height = 0;
            char tail = 0;
            // The extra %c catches trailing text: 540x960 converts two items and passes, 540x960px
            // converts three and is refused.
            if (std::sscanf(argv[++i], "%dx%d%c", &width, &height, &tail) != 2 || width < 64 || height < 64 ||
                width > 8192 || height > 8192)
                return Usage();
            options.width = width;
            options.height = height;
        } else if (arg == "--press" && hasValue) {
            frontends::desktop::ScriptedPress press;
            char tail = 0;
            const int read = std::sscanf(argv[++i], "%f,%f,%d,%d%c", &press.position.x, &press.position.y, &press.frame,
                                         &press.holdFrames, &tail);
            // Three items leave holdFrames at its default of 6, four set it, and five mean text
            // after the hold count. Frames count from 1, so 0 is refused.
            if (read < 3 || read > 4 || press.frame < 1 || press.holdFrames < 1) return Usage();
            options.presses.push_back(press);
        } else if (arg == "--tap" && hasValue) {
            frontends::desktop::ScriptedPress press;
            int column = 0, row = 0;
            char tail = 0;
            const int read = std::sscanf(argv[++i], "%d,%d,%d,%d%c", &column, &row, &press.frame, &press.holdFrames, &tail);
            if (read < 3 || read > 4 || column < 0 || row < 0 || press.frame < 1 || press.holdFrames < 1) return Usage();
            // Setting the tile makes the press aim at the board, and position keeps its unused
            // default.
            press.tile = engine::IVec2(column, row);
            options.presses.push_back(press);
        } else if (arg == "--samples" && hasValue) {
            char* end = nullptr;
            const long samples = std::strtol(argv[++i], &end, 10);
            // The number must reach the end of the argument, so 4x is refused. Negative values are
            // refused too, so kAutoSamples stays in force only when the option is left out.
            if (end == nullptr || *end != '\0' || samples < 0 || samples > 16) return Usage();
            options.samples = static_cast<int>(samples);
        } else if (arg == "--seed" && hasValue) {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(argv[++i], &end, 10);
            // strtoul accepts a minus sign and wraps the value round, so the sign is checked in
            // the text itself. The index has already moved on, so argv[i] is the value here, not
            // the option's name.
            if (end == nullptr || *end != '\0' || argv[i][0] == '-' || seed > 0xffffffffUL) return Usage();
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--date" && hasValue) {
            options.date = argv[++i];
            if (!game::daily::IsDate(options.date)) return Usage();
        } else if (arg == "--first-round" && hasValue) {
            const std::string_view value = argv[++i];
            if (value != "on" && value != "off") return Usage();
            // The environment was read before this loop, so the option wins over it.
            options.firstRound = value == "on";
        } else if (arg == "--replay" && hasValue) {
            // A code that cannot be watched is said why, and the game starts as it would without it.
            options.replay = argv[++i];
            // Decoded here only to check it; the app receives the code as text. Unlike other bad
            // values, this one does not end the program.
            if (const auto decoded = game::DecodeReplay(options.replay); !decoded.replay) {
                std::fprintf(stderr, "wobbly: %s\n", decoded.error.c_str());
                options.replay.clear();
            }
        } else if (arg == "--stats" && hasValue) {
            statsPath = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || frames < 1 || frames > 100000) return Usage();
            options.frames = static_cast<int>(frames);
        } else {
            return Usage();
        }
    }

    // RequestQuit is static, so the handlers need no app object and can be installed before one
    // exists.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // A missing or damaged asset surfaces as an exception whose text names the file and the
    // field, whenever the scene first reads it: one message, and out.
    try {
        // The app keeps a plain pointer to stats, which is declared outside this block and so
        // outlives it.
        frontends::desktop::DesktopApp app(options, statsPath.empty() ? nullptr : &stats);
        std::string error;
        if (!app.Init(error)) {
            std::fprintf(stderr, "wobbly: %s\n", error.c_str());
            return 1;
        }
        const int status = app.Run();
        // Written whatever status Run returned, but a failed write replaces that status with 1. An
        // exception goes straight to the handler below and leaves no stats file.
        if (!statsPath.empty() && !stats.Write(statsPath, error)) {
            std::fprintf(stderr, "wobbly: %s\n", error.c_str());
            return 1;
        }
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wobbly: %s\n", e.what());
        return 1;
    }
}
