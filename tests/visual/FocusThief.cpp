// Takes the keyboard focus of the X display for itself, again whenever another window gets
// it, until it is sent SIGTERM; then prints how many times it took the focus from a window.
// Without a window manager this is how a program loses focus while it is still starting.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

volatile std::sig_atomic_t stop = 0;

void Stop(int) { stop = 1; }

}  // namespace

int main() {
    std::signal(SIGTERM, Stop);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "focus-thief: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window own = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect, &attributes);
    XMapWindow(display, own);
    XSync(display, False);
    int taken = 0;
    while (!stop) {
        Window focused = None;
        int revert = 0;
        XGetInputFocus(display, &focused, &revert);
        if (focused != own) {
            if (focused != None && focused != PointerRoot && focused != root) ++taken;
            XSetInputFocus(display, own, RevertToParent, CurrentTime);
        }
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("%d\n", taken);
    XCloseDisplay(display);
    return 0;
}
