// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "portal/PortalShortcut.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QDBusMessage;

// What the program reads from the shortcuts portal's replies and signals. Each is checked against
// the D-Bus types the portal's interface gives before anything is read, since reading a value as
// another type than it has crashes inside QtDBus: a message or value of any other type gives
// nullopt.

// A Request's Response: its code (0 done, 1 the user said no, 2 ended otherwise) and results.
struct PortalResponse
{
    uint code = 0;
    QVariantMap results;
};
// Signature ua{sv}.
std::optional<PortalResponse> portalResponseOf(const QDBusMessage& message);

// The GlobalShortcuts.Activated signal, osta{sv}: the session and the shortcut's id.
struct PortalActivation
{
    QString session;
    QString shortcutId;
};
std::optional<PortalActivation> portalActivationOf(const QDBusMessage& message);

// The GlobalShortcuts.ShortcutsChanged signal, oa(sa{sv}).
struct PortalShortcutsChange
{
    QString session;
    PortalShortcuts shortcuts;
};
std::optional<PortalShortcutsChange> portalShortcutsChangeOf(const QDBusMessage& message);

// The handle of a request or session, an object path (older portals give a string); nullopt when
// it is neither or empty.
std::optional<QString> portalHandleOf(const QVariant& value);

// The shortcuts of a Response's "shortcuts" entry, a(sa{sv}), each "trigger_description" a string
// where there is one; an absent entry is no shortcuts.
std::optional<PortalShortcuts> portalShortcutsOf(const QVariant& value);

// The reply to Properties.Get of the interface's "version": a variant holding a uint.
std::optional<uint> portalVersionOf(const QDBusMessage& reply);
