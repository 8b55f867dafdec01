// The desktop program: a GLFW window with a GLES 3 context, the mouse as the primary
// pointer and the desktop's loop around the app shell that the web page shares.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "frontends/app/AppShell.h"
#include "frontends/app/PointerLatch.h"
#include "frontends/desktop/FrameStats.h"

struct GLFWwindow;

namespace frontends::desktop {

// A press of the primary pointer played instead of the mouse: held at a framebuffer pixel
// (lower-left origin) from frame `frame` (1 is the first) for `holdFrames` frames.
struct ScriptedPress {
    engine::Vec2 position{0.0f};
    int frame = 1;
    int holdFrames = 6;
    // When set, the press lands on the centre of this board tile (column, row) as the game's
    // camera sees it at that frame, instead of at position.
    std::optional<engine::IVec2> tile;
};

struct Options {
    std::string assetsDir;
    // Where saves live; empty for the desktop's usual place (see DefaultDataFolder).
    std::string dataDir;
    // When set, renders `frames` frames with a fixed step, writes the last one here as a PNG
    // and quits.
    std::string screenshotPath;
    int frames = 60;
    // With any presses given, the mouse is ignored.
    std::vector<ScriptedPress> presses;
    // The fixed demo board instead of the game, for the renderer's visual checks.
    bool demo = false;
    // Seeds the shared random generator, so that a scripted run spawns the same blocks every
    // time (tests replay it headless to know what each frame shows).
    std::optional<std::uint32_t> seed;
    // The date the daily board plays (YYYY-MM-DD); empty for today's in UTC.
    std::string date;
    // Whether the first start of a fresh record plays the guided round.
    bool firstRound = true;
    // A replay code to watch once the game has started.
    std::string replay;
    int width = 540;
    int height = 960;
    // Multisampling of the window; without a configuration that offers it, none. kAutoSamples
    // asks for 4 on a GPU and none on a software renderer, where it would cost a third of
    // every frame.
    static constexpr int kAutoSamples = -1;
    int samples = kAutoSamples;
};

// $XDG_DATA_HOME/wobbly-ten, by default ~/.local/share/wobbly-ten.
std::string DefaultDataFolder();

// Drawing: the scene steps every frame with the real clock (a fixed step for screenshots), so
// game time and every wait of the game stay exact; only drawing and swapping are skipped when
// the renderer finds that the frame would look exactly like the last one drawn (see
// gl::Renderer::DrawIfChanged: it compares everything the frame would draw, so a picture that
// moves, fades or changes size is never skipped), and a window that lost its contents draws
// again. Idle, the loop still wakes at the target frame rate to step the scene and read input;
// once the picture has stood still for a few frames it is compared only every other frame
// (the comparison walks the whole scene, most of an idle frame's cost), unless input, a new
// size or a lost window asks for a look at once.
class DesktopApp {
public:
    // With stats, every frame's time and whether it was drawn are recorded there.
    explicit DesktopApp(Options options, FrameStats* stats = nullptr);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window and builds the scene; false with a message when that fails.
    bool Init(std::string& error);
    // Runs frames until the app quits; the program's exit status.
    int Run();
    // One frame: events, input, the scene's step, drawing. False once the app has quit.
    bool Frame();

    // Asks the app to quit at the start of the next frame (signals, tests).
    static void RequestQuit();

private:
    bool OpenWindow(std::string& error);
    GLFWwindow* CreateWindow(int samples);
    void ReadPointer();
    // The cursor in framebuffer pixels from the bottom-left, as the engine wants it.
    engine::Vec2 CursorPosition() const;
    void PlayScriptedPointer();
    engine::Vec2 PressPosition(const ScriptedPress& press) const;
    double NextDelta();
    void WaitForFrameSlot();
    bool ScreenshotFrame(int width, int height);
    // Whether this frame compares (and maybe draws) its picture, or only steps the scene.
    bool LookThisFrame(int width, int height, bool pointerHeld);
    void ReturnFreedMemory();

    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnRefresh(GLFWwindow* window);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursorMove(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);

    Options options_;
    FrameStats* stats_ = nullptr;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<app::AppShell> shell_;
    // The left button as its events tell it: a click shorter than a frame still counts.
    app::PointerLatch pointer_;
    double frameStart_ = 0.0;
    double nextTrimAt_ = 0.0;
    int frames_ = 0;
    // Frames in a row whose picture was found unchanged or not compared.
    int stillFrames_ = 0;
    // Input, a refresh or a new size since the last compared frame: compare the next one.
    bool lookNow_ = true;
    int lastWidth_ = 0, lastHeight_ = 0;
    bool iconified_ = false;
    int status_ = 0;
};

}  // namespace frontends::desktop
