// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// What the environment says about the desktop session the program starts in. An unset variable
// and an empty one are the same here, as they are to the toolkit.
struct SessionEnvironment
{
    std::string qtPlatform;     // QT_QPA_PLATFORM: the user's own choice of platform
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string sessionType;    // XDG_SESSION_TYPE
    std::string x11Display;     // DISPLAY
};

// A Wayland compositor runs the session, whether or not the program ends up on it natively.
bool isWaylandSession(const SessionEnvironment& environment);

// The platform the program asks the toolkit for, or nothing to leave the toolkit's own choice. On a
// Wayland session with an X server at hand (Xwayland) it runs as an X client, falling back to
// Wayland: only X11 lets it put stickers where their notes say and read back where they were moved.
// The user's own choice always stands.
std::optional<std::string> chosenQtPlatform(const SessionEnvironment& environment);

// Which global hot keys the program uses: the desktop's shortcuts portal on a Wayland session that
// offers it (an X11 key grab only fires there while an X11 window has the keyboard), otherwise key
// grabs on an X server, otherwise none.
enum class HotKeyBackEnd
{
    DesktopPortal,
    KeyGrabs,
    None
};
HotKeyBackEnd chooseHotKeyBackEnd(bool waylandSession, int portalVersion, bool onX11);
