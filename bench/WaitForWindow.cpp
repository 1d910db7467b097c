// SPDX-License-Identifier: GPL-3.0-or-later
// Waits for a viewable window with the given title and prints two CLOCK_MONOTONIC moments, in
// seconds: when it became viewable, and when the program first drew into it. Usage:
// wait-for-window TITLE. Prints "ready" once it listens, so that the caller starts the program only
// then. It wakes on the X server's map and damage events instead of polling, which would slow the
// server the program under test talks to.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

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

// The window or one of its descendants that has the title and is viewable, as a window manager's
// frame holds the program's window; 0 when there is none.
Window viewableWithTitle(Display* display, Window window, const char* title, int depth)
{
    if (hasTitle(display, window, title) && viewable(display, window)) {
        return window;
    }
    if (depth == 0) {
        return 0;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        found = viewableWithTitle(display, children[i], title, depth - 1);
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
    int damageEvents = 0;
    int damageErrors = 0;
    if (XDamageQueryExtension(display.get(), &damageEvents, &damageErrors) == 0) {
        std::fprintf(stderr, "wait-for-window: the X server has no DAMAGE extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display.get());
    XSelectInput(display.get(), root, SubstructureNotifyMask);
    XSync(display.get(), False);
    std::printf("ready\n");
    std::fflush(stdout);
    Window shown = 0;
    double shownAt = 0.0;
    for (;;) {
        XEvent event{};
        XNextEvent(display.get(), &event);
        const double at = monotonicSeconds();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // A program's window, or a window manager's frame, in which the program's window may be
            // mapped after the frame itself. Every drawing into it is reported from now on; the
            // program can draw only once it is mapped, so the first report after that is its paint.
            XSelectInput(display.get(), event.xcreatewindow.window, SubstructureNotifyMask);
            XDamageCreate(display.get(), event.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (event.type == MapNotify && shown == 0) {
            shown = viewableWithTitle(display.get(), event.xmap.window, argv[1], 3);
            shownAt = at;
        } else if (event.type == damageEvents + XDamageNotify && shown != 0 &&
                   reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == shown) {
            std::printf("%.6f %.6f\n", shownAt, at);
            return 0;
        }
    }
}
