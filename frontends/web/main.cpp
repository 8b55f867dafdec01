// Starts the web page's program: the page has mounted the data folder from IndexedDB before
// main runs; the browser then calls one frame per animation frame.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/services/Clipboard.h"
#include "engine/services/ShareSheet.h"
#include "frontends/web/WebApp.h"
#include "frontends/web/WebPage.h"
#include "game/flow/DailyBoard.h"
#include "game/flow/Replay.h"

namespace {

// The program's one app, reached by the browser's callbacks.
std::unique_ptr<frontends::web::WebApp>& App() {
    static std::unique_ptr<frontends::web::WebApp> app;
    return app;
}

void Frame() {
    try {
        App()->Frame();
    } catch (const std::exception& e) {
        // A damaged asset surfaces when first read: say so once and stop, keeping the record.
        std::fprintf(stderr, "wobbly: %s\n", e.what());
        emscripten_cancel_main_loop();
    }
}

}  // namespace

extern "C" {

// For the page: pagehide, the last moment a phone's browser promises.
EMSCRIPTEN_KEEPALIVE void wobbly_save() {
    if (App()) App()->SaveNow();
}

// For the page's tests: the state as the headless driver's `state` prints it, and how many
// frames were drawn. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* wobbly_state_json() {
    static std::string text;
    text = App() ? App()->StateJson() : std::string("null");
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE long wobbly_drawn_frames() { return App() ? App()->drawnFrames() : 0; }

// For measuring: the frames since the last call as JSON (see WebApp::TakeFrameRecords).
EMSCRIPTEN_KEEPALIVE const char* wobbly_frame_records() {
    static std::string text;
    text = App() ? App()->TakeFrameRecords() : std::string("[]");
    return text.c_str();
}

// From the page: the files of wobbly_page_fetch_assets are in place (or could not be had).
EMSCRIPTEN_KEEPALIVE void wobbly_sounds_arrived() {
    if (App()) App()->OnSoundsArrived();
}

// From the page: the file of wobbly_page_fetch_font is in place (or could not be had).
EMSCRIPTEN_KEEPALIVE void wobbly_font_arrived() {
    if (App()) App()->OnFontArrived();
}

// From the page: the browser refused the last copy to the clipboard, both ways it was tried.
EMSCRIPTEN_KEEPALIVE void wobbly_copy_failed() { engine::Clipboard::instance().ReportCopyFailed(); }

// From the page: the share sheet closed without sharing.
EMSCRIPTEN_KEEPALIVE void wobbly_share_failed() { engine::ShareSheet::instance().ReportNotShared(); }

EMSCRIPTEN_KEEPALIVE int wobbly_sounds_ready() { return App() && App()->soundsReady() ? 1 : 0; }

// From the page's accessibility tree: 1 when the tap or press was taken.
EMSCRIPTEN_KEEPALIVE int wobbly_tap_tile(int column, int row) { return App() && App()->TapTile(column, row) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int wobbly_press_button(const char* id) { return App() && id && App()->PressButton(id) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int wobbly_busy() { return App() && App()->Busy() ? 1 : 0; }

namespace {

const char* PointText(const std::optional<engine::Vec2>& point) {
    static std::string text;
    text = point ? "[" + std::to_string(point->x) + "," + std::to_string(point->y) + "]" : std::string("null");
    return text.c_str();
}

}  // namespace

// "[x,y]" in CSS pixels, or "null" for no such tile.
EMSCRIPTEN_KEEPALIVE const char* wobbly_tile_point(int column, int row) {
    return PointText(App() ? App()->TilePagePoint(column, row) : std::nullopt);
}

// The same for a button by the driver's click word ("start", "next", ...).
EMSCRIPTEN_KEEPALIVE const char* wobbly_button_point(const char* which) {
    return PointText(App() && which ? App()->ButtonPagePoint(which) : std::nullopt);
}

}  // extern "C"

namespace {

// The page passes "--link-date VALUE" when its address asks for a day's board (?date=YYYY-MM-DD),
// and "--date VALUE" when its tests name the page's today. A value that is not a calendar day is
// refused with a message the page shows: a link that quietly played today's board instead would
// share the wrong round.
bool DailyDate(int argc, char** argv, const char* option, std::string& date) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != option) continue;
        date = i + 1 < argc ? argv[i + 1] : "";
        if (game::daily::IsDate(date)) return true;
        // The address is the visitor's own text: shown only as text, and only so much of it.
        const std::string shown = date.size() > 24 ? date.substr(0, 24) + "..." : date;
        std::fprintf(stderr,
                     "wobbly: The address asks for the daily board of \"%s\", which is not a day written as "
                     "YYYY-MM-DD (for example 2026-12-24). Open the page without a date to play today's board.\n",
                     shown.c_str());
        return false;
    }
    return true;
}


// The value after the option, or empty.
std::string OptionValue(int argc, char** argv, const char* option) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == option) return argv[i + 1];
    return {};
}

// A replay link's code (--replay CODE): one that cannot be watched is said on the page, and the
// game starts as it would without it.
std::string ReplayCode(int argc, char** argv) {
    std::string code = OptionValue(argc, argv, "--replay");
    if (code.empty()) return code;
    const game::ReplayDecode decoded = game::DecodeReplay(code);
    if (decoded.replay) return code;
    wobbly_page_notice(decoded.error.c_str());
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string date, linkDate;
    if (!DailyDate(argc, argv, "--date", date) || !DailyDate(argc, argv, "--link-date", linkDate)) return 1;
    // The page's tests, and a link that asks for it, leave the guided round out.
    const bool firstRound = OptionValue(argc, argv, "--first-round") != "off";
    App() = std::make_unique<frontends::web::WebApp>("/assets", "/data/wobbly-ten", date, ReplayCode(argc, argv),
                                                     OptionValue(argc, argv, "--address"), firstRound, linkDate);
    App()->transferAtStart = OptionValue(argc, argv, "--transfer");
    std::string error;
    try {
        if (!App()->Init(error)) {
            std::fprintf(stderr, "wobbly: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wobbly: %s\n", e.what());
        return 1;
    }
    // The browser's own pace: one call per animation frame, never blocked.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
