// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlobalHotKeys.h"

#include "QtX11Display.h"
#include "null/NullHotKeys.h"
#include "portal/PortalHotKeys.h"
#include "session/DesktopSession.h"
#include "x11/X11HotKeys.h"

namespace {

std::unique_ptr<GlobalHotKeys> keyGrabsOrNone()
{
    if (_XDisplay* display = qtX11Display()) {
        return std::make_unique<X11HotKeys>(display);
    }
    return std::make_unique<NullHotKeys>();
}

} // namespace

std::unique_ptr<GlobalHotKeys> createGlobalHotKeys(bool waylandSession)
{
    // The portal is asked only where it would be chosen: on X11 it is not needed.
    const int portalVersion = waylandSession ? PortalHotKeys::offeredVersion() : 0;
    switch (chooseHotKeyBackEnd(waylandSession, portalVersion, qtX11Display() != nullptr)) {
    case HotKeyBackEnd::DesktopPortal:
        return std::make_unique<PortalHotKeys>(portalVersion, &keyGrabsOrNone);
    case HotKeyBackEnd::KeyGrabs:
    case HotKeyBackEnd::None:
        break;
    }
    return keyGrabsOrNone();
}
