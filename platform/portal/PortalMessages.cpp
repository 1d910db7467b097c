// SPDX-License-Identifier: GPL-3.0-or-later
#include "portal/PortalMessages.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// The message's own signature is what the sender put on the wire; its arguments were made from it.
bool hasSignature(const QDBusMessage& message, QLatin1String signature)
{
    // An exact comparison: a message with extra or other arguments does not match.
    return message.signature() == signature;
}

template <typename T> bool holds(const QVariant& value)
{
    // An exact meta-type match with no conversion, so a string of digits does not count as a uint.
    return value.metaType() == QMetaType::fromType<T>();
}

// Containers other than string and byte arrays come out of a variant as a QDBusArgument.
bool holdsArgument(const QVariant& value, QLatin1String signature)
{
    // The container's signature is checked before any demarshalling.
    return holds<QDBusArgument>(value) && value.value<QDBusArgument>().currentSignature() == signature;
}

} // namespace

std::optional<PortalResponse> portalResponseOf(const QDBusMessage& message)
{
    if (!hasSignature(message, QLatin1String("ua{sv}"))) {
        return std::nullopt;
    }
    const QList<QVariant> arguments = message.arguments();
    // After the signature check, at(0) is a uint and at(1) an a{sv} QDBusArgument that qdbus_cast
    // demarshals.
    return PortalResponse{arguments.at(0).toUInt(), qdbus_cast<QVariantMap>(arguments.at(1))};
}

std::optional<PortalActivation> portalActivationOf(const QDBusMessage& message)
{
    if (!hasSignature(message, QLatin1String("osta{sv}"))) {
        return std::nullopt;
    }
    const QList<QVariant> arguments = message.arguments();
    // Only the session path and the shortcut id are read; the timestamp and options are dropped.
    return PortalActivation{arguments.at(0).value<QDBusObjectPath>().path(), arguments.at(1).toString()};
}

std::optional<PortalShortcutsChange> portalShortcutsChangeOf(const QDBusMessage& message)
{
    if (!hasSignature(message, QLatin1String("oa(sa{sv})"))) {
        return std::nullopt;
    }
    const QList<QVariant> arguments = message.arguments();
    // The list is checked again by portalShortcutsOf, including every trigger description.
    std::optional<PortalShortcuts> shortcuts = portalShortcutsOf(arguments.at(1));
    if (!shortcuts) {
        return std::nullopt;
    }
    return PortalShortcutsChange{arguments.at(0).value<QDBusObjectPath>().path(), std::move(*shortcuts)};
}

std::optional<QString> portalHandleOf(const QVariant& value)
{
    QString handle;
    if (holds<QDBusObjectPath>(value)) {
        handle = value.value<QDBusObjectPath>().path();
    } else if (holds<QString>(value)) {
        handle = value.toString();
    }
    // Any other type leaves the handle empty, so an unknown type and an empty path both give
    // nullopt.
    if (handle.isEmpty()) {
        return std::nullopt;
    }
    return handle;
}

std::optional<PortalShortcuts> portalShortcutsOf(const QVariant& value)
{
    // An invalid variant, which QVariantMap::value gives for a missing key, counts as an empty
    // list, not as an error.
    if (!value.isValid()) {
        return PortalShortcuts();
    }
    if (!holdsArgument(value, QLatin1String("a(sa{sv})"))) {
        return std::nullopt;
    }
    PortalShortcuts shortcuts = qdbus_cast<PortalShortcuts>(value.value<QDBusArgument>());
    for (const PortalShortcut& shortcut : shortcuts) {
        const QVariant trigger = shortcut.properties.value(QStringLiteral("trigger_description"));
        // A missing trigger description is allowed; one of any other type rejects the whole list.
        if (trigger.isValid() && !holds<QString>(trigger)) {
            return std::nullopt;
        }
    }
    return shortcuts;
}

std::optional<uint> portalVersionOf(const QDBusMessage& reply)
{
    if (!hasSignature(reply, QLatin1String("v"))) {
        return std::nullopt;
    }
    // Properties.Get wraps the value in a variant, which is unwrapped before the type check.
    const QVariant version = reply.arguments().constFirst().value<QDBusVariant>().variant();
    // Only an exact uint is accepted; an int32 version, for instance, gives nullopt.
    if (!holds<uint>(version)) {
        return std::nullopt;
    }
    return version.toUInt();
}
