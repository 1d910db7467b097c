// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/DesktopSession.h"

bool isWaylandSession(const SessionEnvironment& environment)
{
    // Either variable alone is enough to count as Wayland.
    return !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
}

std::optional<std::string> chosenQtPlatform(const SessionEnvironment& environment)
{
    // Returns nothing if the user set a platform, if the session is not Wayland, or if there is no
    // X display to fall back on.
    if (!environment.qtPlatform.empty() || !isWaylandSession(environment) || environment.x11Display.empty()) {
        return std::nullopt;
    }
    // The toolkit tries xcb first and falls back to wayland.
    return "xcb;wayland";
}

HotKeyBackEnd chooseHotKeyBackEnd(bool waylandSession, int portalVersion, bool onX11)
{
    // A portal version of 0 means no shortcuts portal is available.
    if (waylandSession && portalVersion >= 1) {
        return HotKeyBackEnd::DesktopPortal;
    }
    return onX11 ? HotKeyBackEnd::KeyGrabs : HotKeyBackEnd::None;
}
