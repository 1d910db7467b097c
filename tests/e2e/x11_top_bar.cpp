// SPDX-License-Identifier: GPL-3.0-or-later
// A panel along the top of the screen for the end-to-end tests, as a desktop's top bar is: a dock
// window that reserves its height through _NET_WM_STRUT_PARTIAL, so that the window manager takes
// it out of the work area. Runs until it is killed.
//   x11_top_bar <height>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const int height = argc == 2 ? std::atoi(argv[1]) : 0;
    if (height <= 0) {
        std::fprintf(stderr, "usage: x11_top_bar <height>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 2;
    }
    const int screen = DefaultScreen(display);
    const auto width = static_cast<unsigned>(DisplayWidth(display, screen));
    const Window bar = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width,
                                           static_cast<unsigned>(height), 0, 0, 0x303030);

    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, bar, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each: the top strip over the full width.
    const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, static_cast<long>(width) - 1, 0, 0};
    XChangeProperty(display, bar, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(display, bar, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    XStoreName(display, bar, "top bar");
    XMapWindow(display, bar);
    XFlush(display);
    for (;;) {
        pause();
    }
}
