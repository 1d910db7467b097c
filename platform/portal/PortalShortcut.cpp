// SPDX-License-Identifier: GPL-3.0-or-later
#include "portal/PortalShortcut.h"

#include "hotkeys/DesktopShortcuts.h"
#include "hotkeys/VirtualKeys.h"
#include "x11/X11KeysymName.h"

#include <QDBusMetaType>

// Writes the shortcut as one D-Bus structure, the id string first and then the properties map,
// which gives the (sa{sv}) signature; operator>> reads the same two fields in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void registerPortalShortcutTypes()
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcuts>();
}

// Looks up the keysyms of the value's virtual key, names the first one through Xlib, and hands the
// value and that name to desktopTrigger.
QString portalTrigger(std::int32_t value)
{
    const auto keysyms = keysymsForVirtualKey(hotKeyVirtualKey(value));
    // A key with no keysym has no name to offer, so the trigger stays empty.
    if (keysyms.empty()) {
        return {};
    }
    return QString::fromStdString(desktopTrigger(value, x11KeysymName(keysyms.front())));
}
