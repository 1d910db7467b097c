// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/X11DesktopWindowKind.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace {

// First word of a _NET_WM_STATE client message: whether the states named after it are removed or
// added.
constexpr long stateRemove = 0; // _NET_WM_STATE_REMOVE
constexpr long stateAdd = 1;    // _NET_WM_STATE_ADD
// Source indication in the last word: the request comes from a normal application rather than from
// a pager.
constexpr long normalApplication = 1;

Atom atom(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// Replaces the whole property. With format 32, Xlib reads each item from a long, the size of an
// Atom, so the vector's storage goes out as it is and the count is the number of atoms.
void setAtoms(Display* display, Window window, const char* property, const std::vector<Atom>& atoms)
{
    XChangeProperty(display, window, atom(display, property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

} // namespace

void prepareX11DesktopWindow(Display* display, unsigned long window, bool onTop)
{
    // A utility window, or one transient for the program's group, is stacked, focused and given
    // clicks by rules of its own that differ from manager to manager; a normal one is not.
    setAtoms(display, window, "_NET_WM_WINDOW_TYPE", {atom(display, "_NET_WM_WINDOW_TYPE_NORMAL")});
    XDeleteProperty(display, window, XA_WM_TRANSIENT_FOR);
    std::vector<Atom> states{atom(display, "_NET_WM_STATE_SKIP_TASKBAR"),
                             atom(display, "_NET_WM_STATE_SKIP_PAGER")};
    if (onTop) {
        states.push_back(atom(display, "_NET_WM_STATE_ABOVE"));
    }
    // PropModeReplace drops every state the property held before, so only these two or three
    // remain.
    setAtoms(display, window, "_NET_WM_STATE", states);
    // Sends the requests now instead of leaving them in Xlib's buffer until the next read.
    XFlush(display);
}

// Once the window is mapped, the window manager owns _NET_WM_STATE, so the change is asked for
// with a client message to the root window instead of by writing the property.
void setX11WindowAbove(Display* display, unsigned long window, bool onTop)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(display, "_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = onTop ? stateAdd : stateRemove;
    event.xclient.data.l[1] = static_cast<long>(atom(display, "_NET_WM_STATE_ABOVE"));
    // No second state is changed.
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = normalApplication;
    // These are the masks the window manager selects on the root, so it receives the message.
    XSendEvent(display, XDefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
}
