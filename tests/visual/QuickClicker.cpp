// Clicks the game's window as a touchpad's tap does: the pointer moves to a point, then the
// press and its release arrive together, with no time between them for a frame to look.
// Usage: quick-clicker X,Y,AT... (window pixels from the top-left, seconds after the window is
// found). Prints how many clicks it sent.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Sends synthetic left clicks to the window whose title matches, once it is viewable. All
// arguments are parsed before the display is opened, so a malformed one ends the program with 2
// and nothing sent; a missing display or window ends it with 1. Click times count from the moment
// the window was found and are taken in argument order, so a time already past is sent at once.
struct Click {
    int x = 0, y = 0;
    double at = 0.0;
};

bool IsGameWindow(Display* display, Window window) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
    // Compared before XFree, since the name belongs to Xlib's allocation and is gone afterwards.
    const bool game = std::strcmp(name, "Wobbly Ten") == 0;
    XFree(name);
    XWindowAttributes attributes{};
    return game && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Tries 200 times with 50 ms between, about 10 seconds in all, then returns 0. It looks at the
// root's direct children only, so the window must not have been reparented into a window manager's
// frame.
Window FindGameWindow(Display* display) {
    const Window root = DefaultRootWindow(display);
    for (int attempt = 0; attempt < 200; ++attempt) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count && found == 0; ++i)
                if (IsGameWindow(display, children[i])) found = children[i];
            XFree(children);
        }
        if (found != 0) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

XEvent Button(Display* display, Window window, int type, int x, int y) {
    XEvent event{};
    XButtonEvent& button = event.xbutton;
    button.type = type;
    button.display = display;
    button.window = window;
    button.root = DefaultRootWindow(display);
    button.time = CurrentTime;
    button.x = x;
    button.y = y;
    Window child = 0;
    XTranslateCoordinates(display, window, button.root, x, y, &button.x_root, &button.y_root, &child);
    button.button = Button1;
    // X reports the buttons held just before the event: none for the press, the first button for
    // the release.
    button.state = type == ButtonRelease ? Button1Mask : 0;
    button.same_screen = True;
    return event;
}

void Send(Display* display, Window window, const Click& click) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, click.x, click.y);
    // Makes the server handle the pointer's move before the press is sent. The press and release
    // below are then queued and flushed together.
    XSync(display, False);
    XEvent press = Button(display, window, ButtonPress, click.x, click.y);
    XEvent release = Button(display, window, ButtonRelease, click.x, click.y);
    XSendEvent(display, window, True, ButtonPressMask, &press);
    XSendEvent(display, window, True, ButtonReleaseMask, &release);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Click> clicks;
    for (int i = 1; i < argc; ++i) {
        Click click;
        // All three numbers must be read: "12,40" gives 2 and is refused.
        if (std::sscanf(argv[i], "%d,%d,%lf", &click.x, &click.y, &click.at) != 3) {
            std::fprintf(stderr, "quick-clicker: not X,Y,AT: %s\n", argv[i]);
            return 2;
        }
        clicks.push_back(click);
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "quick-clicker: cannot open the display\n");
        return 1;
    }
    const Window window = FindGameWindow(display);
    if (window == 0) {
        std::fprintf(stderr, "quick-clicker: no game window\n");
        XCloseDisplay(display);
        return 1;
    }
    const auto found = std::chrono::steady_clock::now();
    int sent = 0;
    for (const Click& click : clicks) {
        // Waits for a point in time rather than a length, so the time spent sending does not add
        // up and delay later clicks.
        std::this_thread::sleep_until(found + std::chrono::duration<double>(click.at));
        Send(display, window, click);
        ++sent;
    }
    std::printf("%d\n", sent);
    XCloseDisplay(display);
    return 0;
}
