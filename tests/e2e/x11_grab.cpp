// SPDX-License-Identifier: GPL-3.0-or-later
// A second X client for the end-to-end tests: holds a key combination, or probes whether one is
// free, the way another program on the desktop would; or gives keysyms keys of their own.
//   x11_grab hold <keysym name> <modifier mask>   grabs until its standard input closes
//   x11_grab probe <keysym name> <modifier mask>  exits 0 when the combination is free, 1 when taken
//   x11_grab map <keysym name>...                  binds each keysym no key has yet to a key without
//                                                  keysyms; exits 1 when the spare keys run out
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
bool failed = false;
int onError(Display*, XErrorEvent* e)
{
    failed = failed || e->error_code == BadAccess;
    return 0;
}
} // namespace

// Typing characters the keyboard lacks one by one remaps a spare key for each, and a client may
// read the map only after it changed again; keys bound once before typing stay put.
int mapKeysyms(Display* display, int count, char* names[])
{
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    int code = minCode;
    const auto spare = [&](int c) {
        for (int i = 0; i < perCode; ++i) {
            if (map[(c - minCode) * perCode + i] != NoSymbol) {
                return false;
            }
        }
        return true;
    };
    int result = 0;
    for (int i = 0; i < count; ++i) {
        KeySym keysyms[2] = {XStringToKeysym(names[i]), XStringToKeysym(names[i])};
        if (keysyms[0] == NoSymbol || XKeysymToKeycode(display, keysyms[0]) != 0) {
            continue;
        }
        while (code <= maxCode && !spare(code)) {
            ++code;
        }
        if (code > maxCode) {
            result = 1;
            break;
        }
        // Both levels, so that a letter is not read as its lower case without Shift.
        XChangeKeyboardMapping(display, code, 2, keysyms, 1);
        ++code;
    }
    XFree(map);
    XSync(display, False);
    return result;
}

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::string(argv[1]) == "map") {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return 2;
        }
        const int result = mapKeysyms(display, argc - 2, argv + 2);
        XCloseDisplay(display);
        return result;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: x11_grab hold|probe <keysym> <modifiers>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 2;
    }
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[2]));
    const auto modifiers = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 0));
    XSetErrorHandler(onError);
    XGrabKey(display, code, modifiers, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    if (std::string(argv[1]) == "probe") {
        XCloseDisplay(display);
        return failed ? 1 : 0;
    }
    std::printf(failed ? "refused\n" : "held\n");
    std::fflush(stdout);
    int c = 0;
    while ((c = std::getchar()) != EOF) {
    }
    XCloseDisplay(display);
    return 0;
}
