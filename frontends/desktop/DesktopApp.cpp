// Window, context, input and the frame loop of the desktop program.
#include "frontends/desktop/DesktopApp.h"

#include <GLES3/gl3.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string_view>
#include <thread>

#include "frontends/app/DesktopPreferences.h"
#include "frontends/app/OpenALAudioDevice.h"
#include "frontends/desktop/StartScene.h"
#include "engine/services/Clipboard.h"

namespace frontends::desktop {

namespace {

std::atomic<bool> quitRequested{false};
std::string lastGlfwError;

void OnGlfwError(int code, const char* description) {
    lastGlfwError = std::string(description ? description : "unknown") + " (" + std::to_string(code) + ")";
}

// A fixed step for screenshots, so that what they show does not depend on the machine's speed.
constexpr double kScreenshotStep = 1.0 / 60.0;

}  // namespace

std::string DefaultDataFolder() {
    // Only an absolute XDG_DATA_HOME counts, as the base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/wobbly-ten";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/wobbly-ten";
    return "wobbly-ten";
}

DesktopApp::DesktopApp(Options options, FrameStats* stats)
    : options_(std::move(options)), stats_(stats), shell_(std::make_unique<app::AppShell>([] { return glfwGetTime(); })) {}

DesktopApp::~DesktopApp() {
    // The shell's GL objects go while their context is still alive.
    shell_.reset();
    engine::Clipboard::instance().SetHook(nullptr);
    engine::Clipboard::instance().SetPasteHook(nullptr);
    if (window_ != nullptr) glfwDestroyWindow(window_);
    glfwTerminate();
}

void DesktopApp::RequestQuit() { quitRequested = true; }

namespace {

// Mesa's renderers that draw on the CPU rather than on a GPU.
bool IsSoftwareRenderer(const char* renderer) {
    if (renderer == nullptr) return false;
    const std::string name(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// Asking for the software renderer outright spares the probe window.
bool SoftwareRendererRequested() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return forced != nullptr && forced[0] != '\0' && std::string_view(forced) != "0" &&
           std::string_view(forced) != "false";
}

constexpr int kGpuSamples = 4;

}  // namespace

GLFWwindow* DesktopApp::CreateWindow(int samples) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(options_.width, options_.height, "Wobbly Ten", nullptr, nullptr);
    if (window == nullptr && samples > 0) {
        // Some drivers offer no multisampled configuration; a plain one still plays.
        return CreateWindow(0);
    }
    return window;
}

bool DesktopApp::OpenWindow(std::string& error) {
    glfwSetErrorCallback(OnGlfwError);
    if (glfwInit() != GLFW_TRUE) {
        error = "cannot start the window system: " + lastGlfwError;
        return false;
    }
    const bool automatic = options_.samples == Options::kAutoSamples;
    const bool software = automatic && SoftwareRendererRequested();
    window_ = CreateWindow(automatic ? (software ? 0 : kGpuSamples) : options_.samples);
    if (window_ != nullptr && automatic && !software) {
        // Without a GPU Mesa falls back to drawing on the CPU; only the context can tell.
        glfwMakeContextCurrent(window_);
        if (IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
            glfwMakeContextCurrent(nullptr);
            glfwDestroyWindow(window_);
            window_ = CreateWindow(0);
        }
    }
    if (window_ == nullptr) {
        error = "cannot create an OpenGL ES 3.0 context: " + lastGlfwError;
        return false;
    }
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(1);
    glfwSetWindowUserPointer(window_, this);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwSetWindowIconifyCallback(window_, OnIconify);
    glfwSetWindowRefreshCallback(window_, OnRefresh);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetCursorPosCallback(window_, OnCursorMove);
    glfwSetKeyCallback(window_, OnKey);
    // The daily board's share line and the transfer code go to the system clipboard, and a
    // code entered comes from it.
    GLFWwindow* window = window_;
    engine::Clipboard::instance().SetHook([window](const std::string& text) { glfwSetClipboardString(window, text.c_str()); });
    engine::Clipboard::instance().SetPasteHook([window] {
        const char* text = glfwGetClipboardString(window);
        return text ? std::string(text) : std::string();
    });
    return true;
}

bool DesktopApp::Init(std::string& error) {
    // The data folder first: a second copy of the game says so before it opens a window.
    const std::filesystem::path data = options_.dataDir.empty() ? DefaultDataFolder() : options_.dataDir;
    if (!shell_->OpenDataFolder(data, error)) return false;
    if (!OpenWindow(error)) return false;
    app::ShellOptions shell;
    shell.assetsDir = options_.assetsDir;
    shell.dataDir = data;
    shell.seed = options_.seed;
    shell.openSound = [] { return app::OpenALAudioDevice::Open(); };
    const bool demo = options_.demo;
    const std::string date = options_.date;
    const bool firstRound = options_.firstRound;
    const char* gtkTheme = std::getenv("GTK_THEME");
    game::SystemPreferences system = app::ReadDesktopPreferences(app::ConfigHome(), gtkTheme ? gtkTheme : "");
    system.languages = app::LocaleLanguages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    const std::string replay = options_.replay;
    shell.buildScene = [demo, date, system, firstRound, replay](engine::Scene& scene) {
        return BuildStartScene(scene, demo, date, system, firstRound, replay);
    };
    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    return shell_->Init(shell, width, height, error);
}

void DesktopApp::OnFocus(GLFWwindow* window, int focused) {
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    app->shell_->SetPaused(focused == GLFW_FALSE);
}

void DesktopApp::OnIconify(GLFWwindow* window, int iconified) {
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    app->iconified_ = iconified == GLFW_TRUE;
    app->shell_->SetPaused(app->iconified_);
}

void DesktopApp::OnRefresh(GLFWwindow* window) {
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    app->shell_->Invalidate();
    app->lookNow_ = true;
}

// A press and its release can both arrive in one frame's events (a touchpad's tap, a quick
// click); the button's state at the frame's start would miss them both, its events do not.
void DesktopApp::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    const engine::Vec2 position = app->CursorPosition();
    if (action == GLFW_PRESS) app->pointer_.Press(position);
    if (action == GLFW_RELEASE) app->pointer_.Release(position);
    app->lookNow_ = true;
}

// A held key's repeats move the cursor on, as they would a text cursor.
void DesktopApp::OnKey(GLFWwindow* window, int key, int, int action, int mods) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    app->lookNow_ = true;
    const bool shift = (mods & GLFW_MOD_SHIFT) != 0;
    switch (key) {
        case GLFW_KEY_LEFT: app->shell_->PressKey(engine::Key::Left); break;
        case GLFW_KEY_RIGHT: app->shell_->PressKey(engine::Key::Right); break;
        case GLFW_KEY_UP: app->shell_->PressKey(engine::Key::Up); break;
        case GLFW_KEY_DOWN: app->shell_->PressKey(engine::Key::Down); break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: app->shell_->PressKey(engine::Key::Enter); break;
        case GLFW_KEY_SPACE: app->shell_->PressKey(engine::Key::Space); break;
        case GLFW_KEY_TAB: app->shell_->PressKey(shift ? engine::Key::BackTab : engine::Key::Tab); break;
        case GLFW_KEY_ESCAPE: app->shell_->PressKey(engine::Key::Escape); break;
        default: break;
    }
}

void DesktopApp::OnCursorMove(GLFWwindow* window, double, double) {
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    app->pointer_.Move(app->CursorPosition());
}

engine::Vec2 DesktopApp::CursorPosition() const {
    int windowWidth = 0, windowHeight = 0, fbWidth = 0, fbHeight = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &fbWidth, &fbHeight);
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    // The cursor comes in window units from the top-left.
    const double sx = windowWidth > 0 ? double(fbWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(fbHeight) / windowHeight : 1.0;
    return {float(x * sx), float(fbHeight - y * sy)};
}

void DesktopApp::ReadPointer() {
    if (!options_.presses.empty()) {
        PlayScriptedPointer();
        return;
    }
    const app::PointerLatch::Reading reading = pointer_.Read();
    shell_->SetPointer(reading.pressed, reading.pressed ? reading.position : CursorPosition());
}

void DesktopApp::PlayScriptedPointer() {
    const int frame = frames_ + 1;
    for (const ScriptedPress& press : options_.presses)
        if (frame >= press.frame && frame < press.frame + press.holdFrames) {
            shell_->SetPointer(true, PressPosition(press));
            return;
        }
    shell_->SetPointer(false, shell_->scene().input().pointerPosition());
}

engine::Vec2 DesktopApp::PressPosition(const ScriptedPress& press) const {
    if (!press.tile) return press.position;
    return shell_->TileScreenPoint(*press.tile).value_or(press.position);
}

double DesktopApp::NextDelta() {
    if (!options_.screenshotPath.empty()) return kScreenshotStep;
    return shell_->NextDelta();
}

// Vsync paces the loop on a real display; without one (a virtual display, a driver that
// ignores the swap interval) the scene's target frame rate does.
void DesktopApp::WaitForFrameSlot() {
    const int target = shell_->scene().time().targetFrameRate();
    const double period = 1.0 / (target > 0 ? target : 60);
    const double due = frameStart_ + period;
    const double now = glfwGetTime();
    if (now < due) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    frameStart_ = glfwGetTime();
}

bool DesktopApp::Frame() {
    if (shell_->quitting()) return false;
    if (iconified_) {
        // Nothing is visible: wait for the window to come back instead of drawing, and keep
        // the hidden time out of the next frame's step.
        glfwWaitEventsTimeout(0.25);
        shell_->ResetClock();
    } else {
        glfwPollEvents();
    }
    if (quitRequested || glfwWindowShouldClose(window_)) {
        shell_->Quit();
        return false;
    }
    if (iconified_) return true;

    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return true;
    if (stats_ != nullptr) stats_->BeginFrame();
    ReadPointer();
    ++frames_;
    if (!options_.screenshotPath.empty()) return ScreenshotFrame(width, height);
    bool drawn = false;
    if (LookThisFrame(width, height, shell_->scene().input().GetPointer())) {
        drawn = shell_->Frame(NextDelta(), width, height);
        stillFrames_ = drawn ? 0 : stillFrames_ + 1;
    } else {
        shell_->StepOnly(NextDelta(), width, height);
        ++stillFrames_;
    }
    if (drawn) glfwSwapBuffers(window_);
    if (!drawn) ReturnFreedMemory();
    if (stats_ != nullptr) stats_->EndFrame(drawn);
    WaitForFrameSlot();
    return true;
}

// A change that comes by itself (a timer's, the hint's) shows at most a frame late; one that
// answers the player is looked for at once.
bool DesktopApp::LookThisFrame(int width, int height, bool pointerHeld) {
    constexpr int kStillFramesBeforeSkipping = 3;
    const bool resized = width != lastWidth_ || height != lastHeight_;
    lastWidth_ = width;
    lastHeight_ = height;
    const bool asked = lookNow_ || resized || pointerHeld || shell_->scene().input().GetPointerDown() ||
                       shell_->scene().input().GetPointerUp();
    lookNow_ = false;
    return asked || stillFrames_ < kStillFramesBeforeSkipping || stillFrames_ % 2 == 0;
}

bool DesktopApp::ScreenshotFrame(int width, int height) {
    // Only the last frame is read back, and the scene steps the same whether a frame is drawn
    // or not; on a software renderer the draws of the frames before it would cost nearly all
    // of a screenshot's time.
    if (frames_ < options_.frames) {
        shell_->StepOnly(kScreenshotStep, width, height);
        if (stats_ != nullptr) stats_->EndFrame(false);
        return true;
    }
    shell_->FrameAndDraw(kScreenshotStep, width, height);
    std::string error;
    glFinish();
    if (stats_ != nullptr) stats_->EndFrame(true);
    if (!shell_->renderer().SavePng(options_.screenshotPath, width, height, error)) {
        std::fprintf(stderr, "wobbly: %s\n", error.c_str());
        status_ = 1;
    }
    shell_->Quit();
    return false;
}

// The driver's shader compiler leaves much of what it used free but still held by the
// allocator; a still frame is a free moment to hand it back, now and then.
void DesktopApp::ReturnFreedMemory() {
#if defined(__GLIBC__)
    constexpr double kTrimPeriod = 5.0;
    const double now = glfwGetTime();
    if (now < nextTrimAt_) return;
    nextTrimAt_ = now + kTrimPeriod;
    malloc_trim(0);
#endif
}

int DesktopApp::Run() {
    frameStart_ = glfwGetTime();
    while (Frame()) {
    }
    return status_;
}

}  // namespace frontends::desktop
