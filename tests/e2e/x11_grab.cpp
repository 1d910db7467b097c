// A second X client for the end-to-end tests: holds a key combination, or probes whether one is
// free, the way another program on the desktop would.
//   x11_grab hold <keysym name> <modifier mask>   grabs until its standard input closes
//   x11_grab probe <keysym name> <modifier mask>  exits 0 when the combination is free, 1 when taken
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

int main(int argc, char* argv[])
{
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
