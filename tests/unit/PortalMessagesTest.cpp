// SPDX-License-Identifier: GPL-3.0-or-later
#include "portal/PortalMessages.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServer>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace {

using TwoStrings = QPair<QString, QString>;
using StringAndList = QPair<QString, QStringList>;

// Keeps the last message that reached the peer's objects.
class Receiver final : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }
    // Returning true marks the message as handled. The lock keeps this store and take() from the
    // test loop from overlapping.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        const std::lock_guard lock(m_lock);
        m_last = message;
        return true;
    }
    std::optional<QDBusMessage> take()
    {
        const std::lock_guard lock(m_lock);
        // Taking clears the slot, so each message is read once and a later wait cannot pick up an
        // earlier message.
        return std::exchange(m_last, std::nullopt);
    }

private:
    std::mutex m_lock;
    std::optional<QDBusMessage> m_last;
};

// Two ends of a private peer connection in this process: what one end sends arrives at the other
// taken apart by QtDBus from the wire, as a portal's messages arrive at the program.
class PeerLink
{
public:
    PeerLink()
    {
        // The handler is connected before connectToPeer so the accepted end is not missed. It
        // registers the receiver at /peer on the server's side of the link.
        QObject::connect(&m_server, &QDBusServer::newConnection, [this](const QDBusConnection& connection) {
            m_accepted = connection;
            m_accepted->registerVirtualObject(QStringLiteral("/peer"), &m_receiver);
        });
        // The connection name given here is the one the destructor disconnects.
        m_sender = QDBusConnection::connectToPeer(m_server.address(), QStringLiteral("portal-messages-test"));
        waitFor([this] { return m_accepted.has_value(); });
    }
    // Dropping the named peer connection here ends the sending side of the link.
    ~PeerLink() { QDBusConnection::disconnectFromPeer(QStringLiteral("portal-messages-test")); }
    PeerLink(const PeerLink&) = delete;
    PeerLink& operator=(const PeerLink&) = delete;

    // False when the sender failed or the server never accepted within waitFor's deadline.
    bool connected() const { return m_sender && m_sender->isConnected() && m_accepted; }

    // The message carrying `arguments` as the other end receives it.
    std::optional<QDBusMessage> passed(const QList<QVariant>& arguments)
    {
        // The service is left empty because a private peer connection has no bus names.
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString(), QStringLiteral("/peer"), QStringLiteral("org.example.Test"), QStringLiteral("Take"));
        message.setArguments(arguments);
        // nullopt when QtDBus would not queue the message.
        if (!m_sender->send(message)) {
            return std::nullopt;
        }
        std::optional<QDBusMessage> received;
        // Events are processed until the receiver holds a message. If none arrives within the
        // deadline, `received` stays nullopt.
        waitFor([&] { return (received = m_receiver.take()).has_value(); });
        return received;
    }

private:
    static void waitFor(const std::function<bool()>& condition)
    {
        // The deadline is ten seconds. Each round processes events for at most 20 ms, then tests
        // the condition again. The caller must check the condition itself, since an expired
        // deadline returns quietly.
        const QDeadlineTimer deadline(10000);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    QDBusServer m_server;
    Receiver m_receiver;
    // Declared after m_receiver, so this connection is destroyed before the object registered on
    // it.
    std::optional<QDBusConnection> m_accepted;
    std::optional<QDBusConnection> m_sender;
};

QVariant path(const char* text)
{
    // Wrapping the text as QDBusObjectPath sends it as an object path, not as a string.
    return QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(text)));
}

QVariant shortcut(const char* id, const QVariant& trigger)
{
    // One shortcut whose properties map has only a trigger_description, of whatever type `trigger`
    // carries, so wrong trigger types can be sent.
    return QVariant::fromValue(
        PortalShortcuts{{QString::fromLatin1(id), {{QStringLiteral("trigger_description"), trigger}}}});
}

QList<QVariant> response(const char* key, const QVariant& value)
{
    // A portal Response's two arguments: the code 0 as an unsigned number and a results map
    // holding one entry.
    return {0u, QVariantMap{{QString::fromLatin1(key), value}}};
}

// What each reader made of a message, in a line; nullopt where it refused it.
using Reader = std::function<std::optional<QString>(const QDBusMessage&)>;

// Joins each id and its trigger as "id=trigger" with commas. An empty list gives "", which is what
// a response without a shortcuts entry is expected to read as.
QString described(const PortalShortcuts& shortcuts)
{
    QStringList parts;
    for (const PortalShortcut& each : shortcuts) {
        parts << each.id + QLatin1Char('=') +
                     each.properties.value(QStringLiteral("trigger_description")).toString();
    }
    return parts.join(QLatin1Char(','));
}

const Reader sessionHandle = [](const QDBusMessage& message) -> std::optional<QString> {
    const auto answer = portalResponseOf(message);
    // nullopt both when the message is not read as a response and when the handle inside it is
    // refused.
    return answer ? portalHandleOf(answer->results.value(QStringLiteral("session_handle"))) : std::nullopt;
};
const Reader boundShortcuts = [](const QDBusMessage& message) -> std::optional<QString> {
    const auto answer = portalResponseOf(message);
    const auto shortcuts =
        answer ? portalShortcutsOf(answer->results.value(QStringLiteral("shortcuts"))) : std::nullopt;
    return shortcuts ? std::optional(described(*shortcuts)) : std::nullopt;
};
const Reader activation = [](const QDBusMessage& message) -> std::optional<QString> {
    const auto read = portalActivationOf(message);
    // Session and shortcut id joined by a space, such as "/s/1 quick-note".
    return read ? std::optional(read->session + QLatin1Char(' ') + read->shortcutId) : std::nullopt;
};
const Reader shortcutsChange = [](const QDBusMessage& message) -> std::optional<QString> {
    const auto read = portalShortcutsChangeOf(message);
    return read ? std::optional(read->session + QLatin1Char(' ') + described(read->shortcuts)) : std::nullopt;
};
const Reader version = [](const QDBusMessage& message) -> std::optional<QString> {
    const auto read = portalVersionOf(message);
    // The accepted version printed as a decimal number.
    return read ? std::optional(QString::number(*read)) : std::nullopt;
};

struct Case
{
    const char* what;
    Reader reader;
    QList<QVariant> arguments;
    // nullopt means the reader must refuse the message.
    std::optional<QString> read;
};

} // namespace

// Each wrong type is one a peer on the session bus can send; read as the right one, several crash
// inside QtDBus.
TEST(PortalMessages, OnlyTheInterfacesTypesAreRead)
{
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    // QtDBus needs an application object and its event loop. argc and argv stay alive for the
    // application's whole life.
    QCoreApplication app(argc, argv);
    registerPortalShortcutTypes();
    // These registrations let QtDBus marshal a(ss) and a(sas) at all, so those wrong shapes can be
    // sent.
    qDBusRegisterMetaType<TwoStrings>();
    qDBusRegisterMetaType<QList<TwoStrings>>();
    qDBusRegisterMetaType<StringAndList>();
    qDBusRegisterMetaType<QList<StringAndList>>();
    PeerLink link;
    // Without a working link no message can arrive, so the test stops here.
    ASSERT_TRUE(link.connected());

    // The right shape is a(sa{sv}); the others are a(ss), a(sas), a{sv} and as.
    const QVariant wellBound = shortcut("quick-note", QStringLiteral("F10"));
    const QVariant twoStrings = QVariant::fromValue(QList<TwoStrings>{{QStringLiteral("quick-note"), {}}});
    const QVariant stringAndList =
        QVariant::fromValue(QList<StringAndList>{{QStringLiteral("quick-note"), {QStringLiteral("F10")}}});
    const QVariant map = QVariantMap{{QStringLiteral("quick-note"), QStringLiteral("F10")}};
    const QVariant list = QStringList{QStringLiteral("quick-note")};
    // A session handle is read as an object path or as a string, but the code must be a number. An
    // activation needs an object-path session and all four arguments. A version must be an
    // unsigned number inside a variant.
    const Case cases[] = {
        {"a session as an object path", sessionHandle, response("session_handle", path("/s/1")), "/s/1"},
        {"a session as a string (older portals)", sessionHandle,
         response("session_handle", QStringLiteral("/s/1")), "/s/1"},
        {"an empty session", sessionHandle, response("session_handle", QString()), std::nullopt},
        {"a session as a number", sessionHandle, response("session_handle", 7u), std::nullopt},
        {"a session as a string list", sessionHandle, response("session_handle", list), std::nullopt},
        {"no session", sessionHandle, response("other", 1u), std::nullopt},
        {"results as a string list", sessionHandle, {0u, list}, std::nullopt},
        {"results as a(ss)", sessionHandle, {0u, twoStrings}, std::nullopt},
        {"no results", sessionHandle, {0u}, std::nullopt},
        {"the code as a string",
         sessionHandle,
         {QStringLiteral("0"), QVariantMap{{QStringLiteral("session_handle"), path("/s/1")}}},
         std::nullopt},

        {"bound shortcuts", boundShortcuts, response("shortcuts", wellBound), "quick-note=F10"},
        {"no shortcuts entry", boundShortcuts, response("other", 1u), ""},
        {"shortcuts as a(ss)", boundShortcuts, response("shortcuts", twoStrings), std::nullopt},
        {"shortcuts as a(sas)", boundShortcuts, response("shortcuts", stringAndList), std::nullopt},
        {"shortcuts as a{sv}", boundShortcuts, response("shortcuts", map), std::nullopt},
        {"shortcuts as a string list", boundShortcuts, response("shortcuts", list), std::nullopt},
        {"shortcuts as a string", boundShortcuts, response("shortcuts", QStringLiteral("F10")), std::nullopt},
        {"a trigger as a number", boundShortcuts, response("shortcuts", shortcut("quick-note", 10u)),
         std::nullopt},
        {"a trigger as a string list", boundShortcuts, response("shortcuts", shortcut("quick-note", list)),
         std::nullopt},

        {"an activation",
         activation,
         {path("/s/1"), QStringLiteral("quick-note"), quint64(1), QVariantMap()},
         "/s/1 quick-note"},
        {"an activation with a string session",
         activation,
         {QStringLiteral("/s/1"), QStringLiteral("quick-note"), quint64(1), QVariantMap()},
         std::nullopt},
        {"an activation without its options",
         activation,
         {path("/s/1"), QStringLiteral("quick-note")},
         std::nullopt},
        {"an activation of a string list",
         activation,
         {path("/s/1"), list, quint64(1), QVariantMap()},
         std::nullopt},

        {"changed shortcuts", shortcutsChange, {path("/s/1"), wellBound}, "/s/1 quick-note=F10"},
        {"changed shortcuts as a(ss)", shortcutsChange, {path("/s/1"), twoStrings}, std::nullopt},
        {"changed shortcuts as a(sas)", shortcutsChange, {path("/s/1"), stringAndList}, std::nullopt},
        {"changed shortcuts as a{sv}", shortcutsChange, {path("/s/1"), map}, std::nullopt},
        {"changed shortcuts with a numeric trigger",
         shortcutsChange,
         {path("/s/1"), shortcut("options", 3u)},
         std::nullopt},

        {"a version", version, {QVariant::fromValue(QDBusVariant(2u))}, "2"},
        {"a version as a string",
         version,
         {QVariant::fromValue(QDBusVariant(QStringLiteral("2")))},
         std::nullopt},
        {"a version as a signed number", version, {QVariant::fromValue(QDBusVariant(2))}, std::nullopt},
        {"a version outside a variant", version, {2u}, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::optional<QDBusMessage> message = link.passed(each.arguments);
        // A message lost on the link stops the test rather than being read as a refusal.
        ASSERT_TRUE(message);
        EXPECT_EQ(each.reader(*message), each.read);
    }
}
