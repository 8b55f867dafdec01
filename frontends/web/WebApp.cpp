// The page's canvas, input and visibility around the app shell.
#include "frontends/web/WebApp.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Clipboard.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/Haptics.h"
#include "frontends/gl/FontChoice.h"
#include "frontends/headless/GameSession.h"
#include "frontends/web/WebAudioDevice.h"
#include "frontends/web/WebPage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/config/AudioConfiguration.h"
#include "game/flow/ProgressTransfer.h"
#include "game/gui/ScreenReaderFeed.h"

namespace frontends::web {

namespace {

constexpr const char* kCanvas = "#canvas";

WebApp& AppOf(void* userData) { return *static_cast<WebApp*>(userData); }

// The first finger that went down is the pointer; others on the screen are ignored.
const EmscriptenTouchPoint* ChangedTouch(const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i)
        if (event.touches[i].isChanged) return &event.touches[i];
    return nullptr;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    WebApp& app = AppOf(userData);
    const EmscriptenTouchPoint* touch = ChangedTouch(*event);
    if (touch == nullptr) return EM_TRUE;
    const float x = float(touch->targetX), y = float(touch->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: app.OnPress(x, y); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: app.OnMove(x, y); break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            app.OnRelease(x, y);
            app.OnGesture();
            break;
        default: app.OnCancel(); break;
    }
    // Handled here: no emulated mouse events, no scrolling, no zoom.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    WebApp& app = AppOf(userData);
    const float x = float(event->targetX), y = float(event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) app.OnPress(x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) app.OnMove(x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) {
        app.OnRelease(x, y);
        app.OnGesture();
    }
    return EM_TRUE;
}

// The game's keys, by the names browsers give them; any other key stays the browser's.
std::optional<engine::Key> KeyOf(const EmscriptenKeyboardEvent& event) {
    const std::string_view key = event.key;
    if (key == "ArrowLeft") return engine::Key::Left;
    if (key == "ArrowRight") return engine::Key::Right;
    if (key == "ArrowUp") return engine::Key::Up;
    if (key == "ArrowDown") return engine::Key::Down;
    if (key == "Enter") return engine::Key::Enter;
    if (key == " ") return engine::Key::Space;
    if (key == "Tab") return event.shiftKey ? engine::Key::BackTab : engine::Key::Tab;
    if (key == "Escape") return engine::Key::Escape;
    return std::nullopt;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* userData) {
    // Keys with Ctrl, Alt or Meta are the browser's shortcuts.
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    // A screen reader's focus on the page's own buttons: Enter there presses that button, Tab
    // moves among them.
    if (wobbly_page_key_in_tree()) return EM_FALSE;
    const auto key = KeyOf(*event);
    if (!key) return EM_FALSE;
    WebApp& app = AppOf(userData);
    app.OnKey(*key);
    app.OnGesture();
    // Taken: the page neither scrolls nor moves the browser's own focus away from the game.
    return EM_TRUE;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    AppOf(userData).OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void* userData) {
    // Nothing can be drawn until the page reloads; keep the record safe meanwhile.
    AppOf(userData).SaveNow();
    return EM_TRUE;
}

std::vector<std::string> PageLanguages() {
    char text[512] = {};
    wobbly_page_languages(text, static_cast<int>(sizeof text));
    std::vector<std::string> languages;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end != 0) languages.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return languages;
}

void Vibrate(engine::HapticPulse pulse) {
    switch (pulse) {
        case engine::HapticPulse::Light: wobbly_page_vibrate(0); break;
        case engine::HapticPulse::Medium: wobbly_page_vibrate(1); break;
        case engine::HapticPulse::Success: wobbly_page_vibrate(2); break;
    }
}

}  // namespace

WebApp::WebApp(std::string assetsDir, std::string dataDir, std::string dailyDate, std::string replay,
               std::string pageAddress, bool firstRound, std::string linkDate)
    : assetsDir_(std::move(assetsDir)),
      dataDir_(std::move(dataDir)),
      dailyDate_(std::move(dailyDate)),
      replay_(std::move(replay)),
      pageAddress_(std::move(pageAddress)),
      linkDate_(std::move(linkDate)),
      firstRound_(firstRound),
      shell_(std::make_unique<app::AppShell>([] { return emscripten_get_now() / 1000.0; })) {}

WebApp::~WebApp() {
    engine::Haptics::instance().SetHook({});
    engine::Clipboard::instance().SetHook({});
    engine::Clipboard::instance().SetPasteHook({});
    shell_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// The page has usually made the context already, with these same attributes, while the program
// downloaded (shell.html), and this takes it over; otherwise it is made here.
bool WebApp::CreateContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // At three device pixels per CSS pixel edges are fine without it, and a phone's GPU keeps
    // the fill rate for the jelly.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        error = "this browser cannot open a WebGL 2 context";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // Lets the browser compile the renderer's programs side by side (it asks for them all
    // before it waits for any); a browser without it compiles them in turn.
    emscripten_webgl_enable_extension(context_, "KHR_parallel_shader_compile");
    return true;
}

bool WebApp::Init(std::string& error) {
    // At its final size first: a context made and then resized allocates its buffers twice.
    wobbly_page_mark("main");
    FitCanvas();
    if (!CreateContext(error)) return false;
    wobbly_page_mark("context");
    app::ShellOptions options;
    options.assetsDir = assetsDir_;
    options.dataDir = dataDir_;
    options.saveAtTurnEnd = true;
    options.dailyDate = dailyDate_;
    options.linkDate = linkDate_;
    // Sound waits: its files come after the first frame and its context at the first touch.
    options.soundLater = true;
    options.scriptFontsLater = true;
    options.openSound = [] { return WebAudioDevice::Open(); };
    options.system.reducedMotion = wobbly_page_prefers_reduced_motion() != 0;
    options.system.highContrast = wobbly_page_prefers_more_contrast() != 0;
    options.system.languages = PageLanguages();
    options.replay = replay_;
    options.pageAddress = pageAddress_;
    options.transfer = transferAtStart;
    options.offerGuidedRound = firstRound_;
    // Before the scene is made, which takes the hook over from the defaults.
    engine::Haptics::instance().SetHook(Vibrate);
    // The daily board's share line goes to the phone's clipboard, as on the desktop.
    engine::Clipboard::instance().SetHook([](const std::string& text) { wobbly_page_copy_text(text.c_str()); });
    // A page cannot read the clipboard without a permission prompt of its own and a wait, so
    // the player pastes the code into the page's question.
    engine::Clipboard::instance().SetPasteHook([] {
        std::string text(game::ProgressTransfer::kMaxCodeLength + 2, '\0');
        const int length = wobbly_page_paste_text(text.data(), static_cast<int>(text.size()));
        text.resize(static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size()) - 1)));
        return text;
    });
    // The share button hands the line and the page's address to the browser's share sheet
    // where it has one; without one the line is copied instead.
    engine::ShareSheet::instance().SetHook([](const std::string& text) { return wobbly_page_share(text.c_str()) != 0; });
    if (!shell_->Init(options, width_, height_, error)) return false;
    wobbly_page_mark("scene");
    FeedSafeArea();
    InstallHandlers();
    return true;
}

void WebApp::InstallHandlers() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE,
                                             reinterpret_cast<em_webgl_context_callback>(OnContextLost));
}

bool WebApp::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (cssWidth < 1 || cssHeight < 1) return false;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = int(std::lround(cssWidth * ratio));
    const int height = int(std::lround(cssHeight * ratio));
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    if (width == width_ && height == height_) return false;
    width_ = width;
    height_ = height;
    // The page sizes the canvas before it makes the context; setting the same size again
    // would still throw the drawing buffer away.
    int elementWidth = 0, elementHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &elementWidth, &elementHeight);
    if (elementWidth != width_ || elementHeight != height_) emscripten_set_canvas_element_size(kCanvas, width_, height_);
    return true;
}

// The insets come in CSS pixels from the page's edges; the game wants framebuffer pixels from
// the lower left.
void WebApp::FeedSafeArea() {
    double insets[4] = {0, 0, 0, 0};
    wobbly_page_safe_insets(insets);
    const double sx = width_ / cssWidth_, sy = height_ / cssHeight_;
    const float top = float(insets[0] * sy), right = float(insets[1] * sx);
    const float bottom = float(insets[2] * sy), left = float(insets[3] * sx);
    shell_->SetSafeArea(engine::Rect{left, bottom, std::max(1.0f, width_ - left - right),
                                     std::max(1.0f, height_ - top - bottom)});
}

engine::Vec2 WebApp::ToFramebuffer(float cssX, float cssY) const {
    const double sx = width_ / cssWidth_, sy = height_ / cssHeight_;
    return engine::Vec2(float(cssX * sx), float(height_ - cssY * sy));
}

std::optional<engine::Vec2> WebApp::TilePagePoint(int column, int row) const {
    const std::optional<engine::Vec2> point = shell_->TileScreenPoint(engine::IVec2(column, row));
    if (!point) return std::nullopt;
    return ToPage(*point);
}

std::optional<engine::Vec2> WebApp::ButtonPagePoint(const std::string& which) const {
    const std::optional<engine::Vec2> point = headless::ButtonCentre(shell_->parts(), which);
    if (!point) return std::nullopt;
    return ToPage(*point);
}

engine::Vec2 WebApp::ToPage(engine::Vec2 framebuffer) const {
    const double sx = width_ / cssWidth_, sy = height_ / cssHeight_;
    return engine::Vec2(float(framebuffer.x / sx), float((height_ - framebuffer.y) / sy));
}

void WebApp::OnPress(float cssX, float cssY) { pointer_.Press(ToFramebuffer(cssX, cssY)); }
void WebApp::OnMove(float cssX, float cssY) { pointer_.Move(ToFramebuffer(cssX, cssY)); }
void WebApp::OnRelease(float cssX, float cssY) { pointer_.Release(ToFramebuffer(cssX, cssY)); }
void WebApp::OnCancel() { pointer_.Cancel(); }
void WebApp::OnKey(engine::Key key) { shell_->PressKey(key); }

// A press and its release at once: the latch holds the press for one frame, as it does for a
// quick finger.
void WebApp::TapAt(engine::Vec2 framebuffer) {
    pointer_.Press(framebuffer);
    pointer_.Release(framebuffer);
    // The click that brought it is the player's gesture, as a touch's end is.
    OnGesture();
}

bool WebApp::TapTile(int column, int row) {
    const std::optional<engine::Vec2> point = shell_->TileScreenPoint(engine::IVec2(column, row));
    if (!point) return false;
    TapAt(*point);
    return true;
}

bool WebApp::PressButton(const std::string& id) {
    const game::ScreenReaderFeed* feed = shell_->parts().screenReader.get();
    const engine::Button* button = feed ? feed->ButtonById(id) : nullptr;
    const auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    TapAt(rect->screenRect().center());
    return true;
}

void WebApp::HandOutAccessibility() {
    game::ScreenReaderFeed* feed = shell_->parts().screenReader.get();
    if (!feed) return;
    if (const std::optional<std::string> change = feed->TakeChange()) wobbly_page_accessibility(change->c_str());
}

// Some phones start a page's sound only from inside a touch's end; the audio context is made
// there too, since one made earlier costs start-up time and stays suspended anyway.
void WebApp::OnGesture() {
    if (audioStarted_ || hidden_) return;
    audioStarted_ = true;
    shell_->StartAudio();
    shell_->SetAudioSuspended(false);
}

void WebApp::FetchSounds() {
    std::set<std::string> paths;
    const game::AudioConfiguration& config = game::AudioConfiguration::instance();
    for (std::int32_t index = 0; index < std::int32_t(game::AudioConfiguration::kArrayCount); ++index)
        for (const std::string& path : *config.GetSoundArray(index)) paths.insert(path);
    std::string list;
    for (const std::string& path : paths) list += path + "\n";
    wobbly_page_fetch_assets(assetsDir_.c_str(), list.c_str());
}

void WebApp::FetchScriptFont() {
    const std::string language = shell_->MissingScriptFont();
    if (language.empty() || language == fontFetchedFor_) return;
    fontFetchedFor_ = language;
    const std::string path = "fonts/" + gl::ScriptSubsetName(language);
    wobbly_page_fetch_font(assetsDir_.c_str(), path.c_str());
}

void WebApp::OnFontArrived() { shell_->ScriptFontArrived(); }

void WebApp::OnSoundsArrived() {
    shell_->LoadSounds();
    soundsReady_ = true;
}

void WebApp::OnVisibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    shell_->SetPaused(hidden);
    if (hidden) {
        shell_->SetAudioSuspended(true);
        wobbly_page_sync_data();
        return;
    }
    if (audioStarted_) shell_->SetAudioSuspended(false);
    // The hidden time is no step of the game, and the canvas may have lost its picture.
    shell_->ResetClock();
    shell_->Invalidate();
}

void WebApp::SaveNow() {
    shell_->Save();
    wobbly_page_sync_data();
}

std::string WebApp::StateJson() { return headless::GameStateJson(shell_->scene(), shell_->parts()); }

void WebApp::Frame() {
    if (hidden_) return;
    const double start = emscripten_get_now();
    if (FitCanvas()) {
        FeedSafeArea();
        shell_->Invalidate();
    }
    const app::PointerLatch::Reading pointer = pointer_.Read();
    shell_->SetPointer(pointer.pressed, pointer.position);
    const bool drawn = shell_->Frame(shell_->NextDelta(), width_, height_);
    FetchScriptFont();
    HandOutAccessibility();
    Record(start, drawn);
    if (drawn && ++drawnFrames_ == 1) {
        wobbly_page_first_frame();
        // Nothing sounds before the first touch, so the sounds need not hold up the first frame.
        FetchSounds();
    }
}

void WebApp::Record(double start, bool drawn) {
    // Nobody may ever ask: keep the latest few minutes only.
    constexpr std::size_t kKept = 20000;
    if (records_.size() >= kKept) records_.erase(records_.begin(), records_.begin() + kKept / 2);
    records_.push_back({start, emscripten_get_now() - start, drawn});
}

std::string WebApp::TakeFrameRecords() {
    std::string text = "[";
    char item[96];
    for (const FrameRecord& r : records_) {
        std::snprintf(item, sizeof item, "%s{\"at\":%.3f,\"work\":%.3f,\"drawn\":%s}", text.size() > 1 ? "," : "",
                      r.atMs, r.workMs, r.drawn ? "true" : "false");
        text += item;
    }
    records_.clear();
    return text + "]";
}

}  // namespace frontends::web
