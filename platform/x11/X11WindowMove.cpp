// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/X11WindowMove.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr long normalApplication = 1;

// Reads up to 4096 atoms of the root's _NET_SUPPORTED list and says whether `wanted` is among
// them; false when the read fails or the property is absent.
bool windowManagerOffers(Display* display, Atom wanted)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Stays null when the root has no such property, and then the loop must not run.
    if (XGetWindowProperty(display, XDefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    bool found = false;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) {
        found = atoms[i] == wanted;
    }
    // The property data is Xlib's allocation and is freed here, after the search.
    XFree(data);
    return found;
}

} // namespace

bool startX11WindowMoveResize(Display* display, unsigned long window, int x, int y, X11MoveResize what)
{
    const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    if (!windowManagerOffers(display, moveResize)) {
        return false;
    }
    // The window manager takes the pointer; the press's own grab is in its way.
    XUngrabPointer(display, CurrentTime);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = moveResize;
    event.xclient.format = 32;
    // Root coordinates of the button press the drag starts from.
    event.xclient.data.l[0] = x;
    event.xclient.data.l[1] = y;
    // The enum's numbers are the _NET_WM_MOVERESIZE directions, 0 to 8, so the value goes out
    // unchanged.
    event.xclient.data.l[2] = static_cast<long>(what);
    // The left button drives the drag.
    event.xclient.data.l[3] = Button1;
    event.xclient.data.l[4] = normalApplication;
    XSendEvent(display, XDefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
    // True means only that the request went out; the window manager takes over the pointer from
    // here.
    return true;
}
