// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// One shortcut as the shortcuts portal passes it: its id and its properties ("description",
// "preferred_trigger", "trigger_description"), D-Bus type (sa{sv}).
struct PortalShortcut
{
    QString id;
    QVariantMap properties;
};
using PortalShortcuts = QList<PortalShortcut>;
Q_DECLARE_METATYPE(PortalShortcut)
Q_DECLARE_METATYPE(PortalShortcuts)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

// Makes the types known to QtDBus; once, before the first call that carries them.
void registerPortalShortcutTypes();

// A stored hot key value as a preferred trigger ("CTRL+F10"); empty when it has none.
QString portalTrigger(std::int32_t value);
