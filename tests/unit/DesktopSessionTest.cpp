// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/DesktopSession.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopSession, RunsAsAnX11ClientOnAWaylandSessionUnlessTheUserChose)
{
    const struct
    {
        SessionEnvironment environment;
        bool wayland;
        std::optional<std::string> platform;
    } cases[] = {
        {{"", "wayland-0", "wayland", ":0"}, true, "xcb;wayland"},
        // Either sign of a Wayland session is enough.
        {{"", "wayland-0", "", ":1"}, true, "xcb;wayland"},
        {{"", "", "wayland", ":1"}, true, "xcb;wayland"},
        // The user's own choice stands, whatever it is.
        {{"wayland", "wayland-0", "wayland", ":0"}, true, std::nullopt},
        {{"xcb", "wayland-0", "wayland", ":0"}, true, std::nullopt},
        // No X server to run on: the toolkit decides (native Wayland).
        {{"", "wayland-0", "wayland", ""}, true, std::nullopt},
        // An X11 session, or none at all (a text console), is left alone.
        {{"", "", "x11", ":0"}, false, std::nullopt},
        {{"", "", "tty", ""}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const SessionEnvironment& e = c.environment;
        const std::string label =
            e.qtPlatform + "|" + e.waylandDisplay + "|" + e.sessionType + "|" + e.x11Display;
        EXPECT_EQ(isWaylandSession(e), c.wayland) << label;
        EXPECT_EQ(chosenQtPlatform(e), c.platform) << label;
    }
}

TEST(DesktopSession, ThePortalServesHotKeysOnlyOnAWaylandSessionThatOffersIt)
{
    const struct
    {
        bool wayland;
        int portalVersion;
        bool onX11;
        HotKeyBackEnd expected;
    } cases[] = {
        {true, 1, true, HotKeyBackEnd::DesktopPortal},
        {true, 2, false, HotKeyBackEnd::DesktopPortal},
        {true, 0, true, HotKeyBackEnd::KeyGrabs},
        {true, 0, false, HotKeyBackEnd::None},
        // On X11 the grabs fire whichever window has the keyboard: the portal is not needed there.
        {false, 2, true, HotKeyBackEnd::KeyGrabs},
        {false, 0, false, HotKeyBackEnd::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseHotKeyBackEnd(c.wayland, c.portalVersion, c.onX11), c.expected)
            << c.wayland << " " << c.portalVersion << " " << c.onX11;
    }
}

} // namespace
