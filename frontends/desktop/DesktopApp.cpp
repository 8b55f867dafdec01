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

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "frontends/desktop/OpenALAudioDevice.h"
#include "frontends/desktop/StartScene.h"
#include "engine/services/Clipboard.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/config/ConfigurationError.h"
#include "game/scene/MainScene.h"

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

DesktopApp::DesktopApp(Options options, FrameStats* stats) : options_(std::move(options)), stats_(stats) {}

DesktopApp::~DesktopApp() {
    // GL objects go while their context is still alive.
    renderer_.reset();
    scene_.reset();
    engine::Clipboard::instance().SetHook(nullptr);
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
    // The daily board's share line goes to the system clipboard.
    GLFWwindow* window = window_;
    engine::Clipboard::instance().SetHook([window](const std::string& text) { glfwSetClipboardString(window, text.c_str()); });
    return true;
}

bool DesktopApp::Init(std::string& error) {
    // The data folder first: a second copy of the game says so before it opens a window.
    const std::filesystem::path data = options_.dataDir.empty() ? DefaultDataFolder() : options_.dataDir;
    std::error_code made;
    std::filesystem::create_directories(data, made);
    if (made) {
        error = "cannot make the data folder " + data.string() + ": " + made.message();
        return false;
    }
    dataLock_.emplace(data);
    if (dataLock_->status() == engine::DataFolderLock::Status::Busy) {
        error = dataLock_->problem() + "; close it first";
        return false;
    }
    // A folder that cannot hold the lock file cannot hold saves either; the game says so then.
    if (dataLock_->status() == engine::DataFolderLock::Status::Failed) engine::Log::Error(dataLock_->problem());
    if (!OpenWindow(error)) return false;
    renderer_ = std::make_unique<gl::Renderer>();
    if (!renderer_->Init(options_.assetsDir, error)) return false;
    try {
        game::PrepareGame(options_.assetsDir, data);
    } catch (const game::ConfigurationError& e) {
        error = e.what();
        return false;
    }
    scene_ = std::make_unique<engine::Scene>();
    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    scene_->display().SetSize(width, height);
    scene_->System<engine::AudioOutput>().SetDevice(OpenALAudioDevice::Open());
    if (options_.seed) engine::Random::Shared().Seed(*options_.seed);
    parts_ = BuildStartScene(*scene_, options_.demo, options_.date);
    if (!CheckMeshes(error)) return false;
    lastTime_ = glfwGetTime();
    return true;
}

// A scene that lists a mesh the renderer cannot build would draw holes; better to say so.
bool DesktopApp::CheckMeshes(std::string& error) const {
    const auto* registry = scene_->FindSystem<engine::MeshRegistry>();
    if (registry == nullptr) return true;
    for (const engine::Mesh& mesh : registry->meshes())
        if (renderer_->FindMesh(mesh.name) == nullptr) {
            error = "the scene uses the mesh \"" + mesh.name + "\", which the renderer does not know";
            return false;
        }
    return true;
}

void DesktopApp::OnFocus(GLFWwindow* window, int focused) {
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    const bool paused = focused == GLFW_FALSE;
    if (!app->scene_ || app->paused_ == paused || app->quit_) return;
    app->paused_ = paused;
    app->scene_->SetPaused(paused);
}

void DesktopApp::OnIconify(GLFWwindow* window, int iconified) {
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    app->iconified_ = iconified == GLFW_TRUE;
    if (!app->scene_ || app->paused_ == app->iconified_ || app->quit_) return;
    app->paused_ = app->iconified_;
    app->scene_->SetPaused(app->paused_);
}

void DesktopApp::OnRefresh(GLFWwindow* window) {
    auto* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(window));
    if (app->renderer_) app->renderer_->Invalidate();
}

void DesktopApp::ReadPointer() {
    if (!options_.presses.empty()) {
        PlayScriptedPointer();
        return;
    }
    int windowWidth = 0, windowHeight = 0, fbWidth = 0, fbHeight = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &fbWidth, &fbHeight);
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    // The cursor comes in window units from the top-left; the engine wants framebuffer pixels
    // from the bottom-left.
    const double sx = windowWidth > 0 ? double(fbWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(fbHeight) / windowHeight : 1.0;
    const engine::Vec2 position(float(x * sx), float(fbHeight - y * sy));
    const bool pressed = glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    scene_->input().SetPointer(pressed, position);
}

void DesktopApp::PlayScriptedPointer() {
    const int frame = frames_ + 1;
    for (const ScriptedPress& press : options_.presses)
        if (frame >= press.frame && frame < press.frame + press.holdFrames) {
            scene_->input().SetPointer(true, PressPosition(press));
            return;
        }
    scene_->input().SetPointer(false, scene_->input().pointerPosition());
}

engine::Vec2 DesktopApp::PressPosition(const ScriptedPress& press) const {
    if (!press.tile) return press.position;
    const engine::Camera* camera = parts_.camera.get();
    const game::Grid* grid = parts_.grid.get();
    const game::Tile* tile = grid ? grid->TileAt(press.tile->x, press.tile->y) : nullptr;
    if (camera == nullptr || tile == nullptr) return press.position;
    // A hair below the tile's top, so that the ray meets this tile's collider and no other.
    return engine::Vec2(camera->WorldToScreenPoint(tile->TilePosition() - engine::Vec3(0.0f, 0.01f, 0.0f)));
}

double DesktopApp::NextDelta() {
    if (!options_.screenshotPath.empty()) return kScreenshotStep;
    const double now = glfwGetTime();
    const double delta = now - lastTime_;
    lastTime_ = now;
    return delta;
}

void DesktopApp::Quit() {
    if (quit_) return;
    quit_ = true;
    scene_->Quit();
}

// Vsync paces the loop on a real display; without one (a virtual display, a driver that
// ignores the swap interval) the scene's target frame rate does. A browser paces its own
// animation frames and must never be blocked.
void DesktopApp::WaitForFrameSlot() {
#if defined(__EMSCRIPTEN__)
    return;
#endif
    const int target = scene_->time().targetFrameRate();
    const double period = 1.0 / (target > 0 ? target : 60);
    const double due = frameStart_ + period;
    const double now = glfwGetTime();
    if (now < due) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    frameStart_ = glfwGetTime();
}

bool DesktopApp::Frame() {
    if (quit_) return false;
    if (iconified_) {
        // Nothing is visible: wait for the window to come back instead of drawing, and keep
        // the hidden time out of the next frame's step.
        glfwWaitEventsTimeout(0.25);
        lastTime_ = glfwGetTime();
    } else {
        glfwPollEvents();
    }
    if (quitRequested || glfwWindowShouldClose(window_)) {
        Quit();
        return false;
    }
    if (iconified_) return true;

    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return true;
    if (stats_ != nullptr) stats_->BeginFrame();
    scene_->display().SetSize(width, height);
    ReadPointer();
    scene_->Step(NextDelta());
    ++frames_;
    if (!options_.screenshotPath.empty()) return ScreenshotFrame(width, height);
    // A picture like the last one is not drawn again; the scene still steps every frame, so
    // game time stays exact.
    const bool drawn = renderer_->DrawIfChanged(*scene_, width, height);
    if (drawn) glfwSwapBuffers(window_);
    if (!drawn) ReturnFreedMemory();
    if (stats_ != nullptr) stats_->EndFrame(drawn);
    WaitForFrameSlot();
    return true;
}

bool DesktopApp::ScreenshotFrame(int width, int height) {
    renderer_->Draw(*scene_, width, height);
    if (frames_ >= options_.frames) {
        std::string error;
        glFinish();
        if (stats_ != nullptr) stats_->EndFrame(true);
        if (!renderer_->SavePng(options_.screenshotPath, width, height, error)) {
            std::fprintf(stderr, "wobbly: %s\n", error.c_str());
            status_ = 1;
        }
        Quit();
        return false;
    }
    glfwSwapBuffers(window_);
    if (stats_ != nullptr) stats_->EndFrame(true);
    return true;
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
