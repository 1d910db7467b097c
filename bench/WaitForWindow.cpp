// SPDX-License-Identifier: GPL-3.0-or-later
// Waits for a viewable window with the given title and prints the CLOCK_MONOTONIC moment it became
// viewable, in seconds. Usage: wait-for-window TITLE. Prints "ready" once it listens, so that the
// caller starts the program only then. It wakes on the X server's map events instead of polling,
// which would slow the server the program under test talks to.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

int ignoreErrors(Display*, XErrorEvent*)
{
    // A window can go away between the map event and the look at it.
    return 0;
}

bool hasTitle(Display* display, Window window, const char* title)
{
    XTextProperty name{};
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) {
        return false;
    }
    const bool same = std::strcmp(reinterpret_cast<const char*>(name.value), title) == 0;
    XFree(name.value);
    return same;
}

bool viewable(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The window or one of its descendants, as a window manager's frame holds the program's window.
bool holdsViewableTitle(Display* display, Window window, const char* title, int depth)
{
    if (hasTitle(display, window, title) && viewable(display, window)) {
        return true;
    }
    if (depth == 0) {
        return false;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return false;
    }
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        found = holdsViewableTitle(display, children[i], title, depth - 1);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wait-for-window TITLE\n");
        return 2;
    }
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "wait-for-window: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display.get());
    XSelectInput(display.get(), root, SubstructureNotifyMask);
    XSync(display.get(), False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event{};
        XNextEvent(display.get(), &event);
        const double at = monotonicSeconds();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // A window manager's frame: the program's window may be mapped inside it after the
            // frame itself.
            XSelectInput(display.get(), event.xcreatewindow.window, SubstructureNotifyMask);
        }
        if (event.type == MapNotify && holdsViewableTitle(display.get(), event.xmap.window, argv[1], 3)) {
            std::printf("%.6f\n", at);
            return 0;
        }
    }
}
