// SPDX-License-Identifier: GPL-3.0-or-later
#include "portal/PortalHotKeys.h"

#include "hotkeys/DesktopShortcuts.h"
#include "portal/PortalMessages.h"
#include "portal/PortalShortcut.h"
#include "settings/Settings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

// Info and above show by default; the qCDebug lines appear only when this category is turned on.
Q_LOGGING_CATEGORY(lcPortal, "memvara.portal", QtInfoMsg)

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
// A portal that has to be started first may take a while to answer.
constexpr int askTimeoutMs = 10000;

QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}

// Every call goes to the portal's well-known name and fixed path; only the interface, method and
// arguments vary.
QDBusMessage portalCall(const QString& interface, const QString& method, const QList<QVariant>& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(portalService, portalPath, interface, method);
    message.setArguments(arguments);
    return message;
}

// Where the portal puts the object of a request or session made with `token`: the caller's unique
// bus name without the colon, dots as underscores.
QString objectPathFor(const char* kind, const QString& token)
{
    // Worked example: the base service ":1.42" becomes "1_42", so token "memvara3" gives
    // /org/freedesktop/portal/desktop/request/1_42/memvara3.
    QString sender = bus().baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/%1/%2/%3").arg(QLatin1String(kind), sender, token);
}

// Tokens unique within this connection, as the portal asks.
QString nextToken()
{
    // Shared by every call and every instance for the whole run, so tokens run memvara1, memvara2,
    // and so on, and none repeats on the connection.
    static int count = 0;
    return QStringLiteral("memvara%1").arg(++count);
}

} // namespace

PortalHotKeys::PortalHotKeys(int version, Fallback fallback)
    : m_version(version), m_makeFallback(fallback),
      m_ownerWatch(std::make_unique<QDBusServiceWatcher>(portalService, bus(),
                                                         QDBusServiceWatcher::WatchForOwnerChange))
{
    // The portal types are registered before any message carrying them is sent or read.
    registerPortalShortcutTypes();
    connect(m_ownerWatch.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
            &PortalHotKeys::takeOwnerChange);
    // Any program on the session bus can send signals to the session's path, which is predictable:
    // only those of the portal that was asked count. Its unique name stays with that one process.
    m_owner = bus().interface()->serviceOwner(portalService).value();
    // With no owner the fallback takes over at once, and no portal signal is connected.
    if (m_owner.isEmpty()) {
        giveUp(QStringLiteral("the portal left the session bus"));
        return;
    }
    // Signals are matched on the unique name in m_owner, not the well-known service name, so only
    // that process's signals reach the slots.
    bus().connect(m_owner, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(takeActivation(QDBusMessage)));
    bus().connect(m_owner, portalPath, shortcutsInterface, QStringLiteral("ShortcutsChanged"), this,
                  SLOT(takeChangedShortcuts(QDBusMessage)));
}

PortalHotKeys::~PortalHotKeys()
{
    // Closing the session on destruction ends the shortcuts the desktop bound for it.
    closeSession();
}

int PortalHotKeys::offeredVersion()
{
    if (!bus().isConnected()) {
        // Without a session bus there is no portal to ask.
        return 0;
    }
    const QDBusMessage reply =
        bus().call(portalCall(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                              {shortcutsInterface, QStringLiteral("version")}),
                   QDBus::Block, askTimeoutMs);
    // Any error reply, such as no portal or no such property, counts as no interface.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return 0;
    }
    const std::optional<uint> version = portalVersionOf(reply);
    if (!version) {
        qCWarning(lcPortal) << "going on without the shortcuts portal: its version is of type"
                            << reply.signature();
        return 0;
    }
    // The value is clamped so that a uint above INT_MAX does not turn negative.
    return static_cast<int>(std::min<uint>(*version, INT_MAX));
}

bool PortalHotKeys::canRegister() const
{
    // While the portal serves this is false, because the desktop picks the triggers
    // (desktopDecides()).
    return m_fallback != nullptr && m_fallback->canRegister();
}

bool PortalHotKeys::registerHotKey(int id, std::int32_t value)
{
    if (m_fallback) {
        // The value is stored after fallback too, so the stored values stay complete.
        m_values[id] = value;
        return m_fallback->registerHotKey(id, value);
    }
    // Ids without a desktop shortcut name are refused and not stored.
    if (desktopShortcutId(id).empty()) {
        return false;
    }
    m_values[id] = value;
    // Only a registration made while Idle schedules start(). Later ones in the same pass only add
    // values, and the zero timer runs start() once the event loop is reached, so bind() sees them
    // all.
    if (m_stage == Stage::Idle) {
        m_stage = Stage::Waiting;
        QTimer::singleShot(0, this, &PortalHotKeys::start);
    }
    // Until binding has finished m_triggers is empty, so this is false. It is true only when the
    // desktop gave a non-empty description.
    return !triggerDescription(id).isEmpty();
}

void PortalHotKeys::unregisterHotKey(int id)
{
    if (m_fallback) {
        m_fallback->unregisterHotKey(id);
    }
}

QString PortalHotKeys::triggerDescription(int id) const
{
    const auto found = m_triggers.find(id);
    // An empty string means no trigger: none was bound for `id`, or the fallback serves.
    return m_fallback == nullptr && found != m_triggers.end() ? found->second : QString();
}

void PortalHotKeys::describe(int id, const QString& description)
{
    // Read only by bind(), so a description counts when it is set before binding.
    m_descriptions[id] = description;
}

bool PortalHotKeys::canConfigure() const
{
    // Needs a bound session and an offered interface version of 2 or above.
    return m_fallback == nullptr && m_version >= 2 && m_stage == Stage::Bound;
}

void PortalHotKeys::configure()
{
    if (!canConfigure()) {
        return;
    }
    // The desktop shows its own dialog; new triggers come back through ShortcutsChanged.
    const QDBusMessage reply =
        bus().call(portalCall(shortcutsInterface, QStringLiteral("ConfigureShortcuts"),
                              {QVariant::fromValue(QDBusObjectPath(m_session)), QString(), QVariantMap()}),
                   QDBus::Block, askTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCWarning(lcPortal) << "the desktop did not open its shortcut settings:" << reply.errorMessage();
    }
}

void PortalHotKeys::start()
{
    // Lets a portal that tells programs apart by their desktop entry know this one; portals that
    // know the program otherwise do not have the method, which is fine.
    const QDBusMessage registered = bus().call(
        portalCall(QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"),
                   {QGuiApplication::desktopFileName(), QVariantMap()}),
        QDBus::Block, askTimeoutMs);
    // A failure is only logged at debug level, and session creation goes on regardless.
    if (registered.type() == QDBusMessage::ErrorMessage) {
        qCDebug(lcPortal) << "no registry:" << registered.errorName();
    }
    createSession();
}

void PortalHotKeys::createSession()
{
    m_stage = Stage::CreatingSession;
    // handle_token names the request path to listen to; session_handle_token names the session's
    // path.
    const QVariantMap options{{QStringLiteral("handle_token"), nextToken()},
                              {QStringLiteral("session_handle_token"), nextToken()}};
    callWithRequest(QStringLiteral("CreateSession"), {options},
                    options.value(QStringLiteral("handle_token")).toString());
}

void PortalHotKeys::bind()
{
    m_stage = Stage::Binding;
    PortalShortcuts shortcuts;
    // Every id from 0 to HotKeyCount - 1 is bound. operator[] gives an empty description to an id
    // that never got one, and a preferred trigger is added only when the stored value converts to
    // a non-empty portal trigger.
    for (int id = 0; id < Settings::HotKeyCount; ++id) {
        QVariantMap properties{{QStringLiteral("description"), m_descriptions[id]}};
        const auto value = m_values.find(id);
        const QString trigger = value != m_values.end() ? portalTrigger(value->second) : QString();
        if (!trigger.isEmpty()) {
            properties.insert(QStringLiteral("preferred_trigger"), trigger);
        }
        shortcuts.append({QString::fromStdString(desktopShortcutId(id)), properties});
    }
    // Each request gets a fresh token, so its path differs from the session request's path.
    const QString token = nextToken();
    callWithRequest(QStringLiteral("BindShortcuts"),
                    {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts),
                     QString(), QVariantMap{{QStringLiteral("handle_token"), token}}},
                    token);
}

bool PortalHotKeys::callWithRequest(const QString& method, const QList<QVariant>& arguments,
                                    const QString& token)
{
    // The answer may come before the call returns the request's path, so the predicted path is
    // listened to first.
    listenToRequest(objectPathFor("request", token));
    const QDBusMessage reply =
        bus().call(portalCall(shortcutsInterface, method, arguments), QDBus::Block, askTimeoutMs);
    // An error reply or a timeout goes through refuse(), like a no from the desktop: the fallback
    // takes over and onRefused is called.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        refuse(method + QStringLiteral(" failed: ") + reply.errorMessage());
        return false;
    }
    // The handle is read only when the reply is exactly one object path.
    const std::optional<QString> handle = reply.signature() == QLatin1String("o")
                                              ? portalHandleOf(reply.arguments().constFirst())
                                              : std::nullopt;
    if (!handle) {
        giveUp(method + QStringLiteral(" answered with type ") + reply.signature());
        return false;
    }
    // When the portal gave a path other than the predicted one, the listener moves to the given
    // path, but not once the stage is Bound.
    if (*handle != m_pendingRequest && m_stage != Stage::Bound) {
        // An older portal that does not take the token: its answer comes on the path it gave.
        stopListeningToRequest();
        listenToRequest(*handle);
    }
    return true;
}

void PortalHotKeys::listenToRequest(const QString& path)
{
    // The Request object is the portal's too: its Response counts only from the portal's own name.
    m_pendingRequest = path;
    bus().connect(m_owner, m_pendingRequest, requestInterface, QStringLiteral("Response"), this,
                  SLOT(takeResponse(QDBusMessage)));
}

void PortalHotKeys::stopListeningToRequest()
{
    // Nothing is connected, so there is nothing to undo.
    if (m_pendingRequest.isEmpty()) {
        return;
    }
    // The arguments match listenToRequest's connect, which Qt needs in order to find that
    // connection.
    bus().disconnect(m_owner, m_pendingRequest, requestInterface, QStringLiteral("Response"), this,
                     SLOT(takeResponse(QDBusMessage)));
    m_pendingRequest.clear();
}

void PortalHotKeys::takeResponse(const QDBusMessage& message)
{
    // Responses on other paths, or arriving after fallback, are ignored.
    if (m_fallback || message.path() != m_pendingRequest) {
        return;
    }
    // The listener comes off first, so a repeated Response on this path is not taken twice; bind()
    // then listens to its own request.
    stopListeningToRequest();
    const std::optional<PortalResponse> response = portalResponseOf(message);
    if (!response) {
        giveUp(QStringLiteral("a Response of type ") + message.signature());
        return;
    }
    if (response->code != 0) {
        // 1: the user said no; 2: the desktop ended the request otherwise.
        refuse(QStringLiteral("the desktop answered %1").arg(response->code));
        return;
    }
    // The stage says what the results hold: session_handle after CreateSession, shortcuts after
    // BindShortcuts.
    if (m_stage == Stage::CreatingSession) {
        const std::optional<QString> session =
            portalHandleOf(response->results.value(QStringLiteral("session_handle")));
        if (!session) {
            giveUp(QStringLiteral("no session handle in the answer to CreateSession"));
            return;
        }
        // The session is stored before bind(), because BindShortcuts takes it and takeActivation
        // filters on it.
        m_session = *session;
        bind();
    } else if (m_stage == Stage::Binding) {
        const std::optional<PortalShortcuts> shortcuts =
            portalShortcutsOf(response->results.value(QStringLiteral("shortcuts")));
        if (!shortcuts) {
            giveUp(QStringLiteral("bound shortcuts of the wrong type"));
            return;
        }
        // Bound is set before takeShortcuts(), so onChanged already sees canConfigure() as true.
        m_stage = Stage::Bound;
        takeShortcuts(*shortcuts);
    }
}

void PortalHotKeys::takeShortcuts(const PortalShortcuts& shortcuts)
{
    // The triggers are replaced as a whole, so a shortcut the desktop drops loses its description.
    // Unknown shortcut ids (negative) are skipped, and a missing trigger_description becomes an
    // empty string, meaning no trigger.
    m_triggers.clear();
    for (const PortalShortcut& shortcut : shortcuts) {
        const int id = hotKeyOfDesktopShortcut(shortcut.id.toStdString());
        if (id >= 0) {
            m_triggers[id] = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
        }
    }
    qCDebug(lcPortal) << "bound:" << m_triggers;
    if (onChanged) {
        onChanged();
    }
}

void PortalHotKeys::takeActivation(const QDBusMessage& message)
{
    // Activations are ignored before a session exists and after fallback.
    if (m_fallback || m_session.isEmpty()) {
        return;
    }
    const std::optional<PortalActivation> activation = portalActivationOf(message);
    if (!activation) {
        giveUp(QStringLiteral("an Activated signal of type ") + message.signature());
        return;
    }
    // Activations of any other session are not this one's.
    if (activation->session != m_session) {
        return;
    }
    // Shortcut ids the program does not know map below zero and are dropped.
    const int id = hotKeyOfDesktopShortcut(activation->shortcutId.toStdString());
    if (id >= 0 && onIdActivated) {
        onIdActivated(id);
    }
}

void PortalHotKeys::takeChangedShortcuts(const QDBusMessage& message)
{
    // Changes before binding has finished, or after fallback, are ignored.
    if (m_fallback || m_stage != Stage::Bound) {
        return;
    }
    const std::optional<PortalShortcutsChange> change = portalShortcutsChangeOf(message);
    if (!change) {
        giveUp(QStringLiteral("a ShortcutsChanged signal of the wrong type"));
        return;
    }
    if (change->session == m_session) {
        takeShortcuts(change->shortcuts);
    }
}

void PortalHotKeys::takeOwnerChange(const QString&, const QString& oldOwner, const QString&)
{
    // A portal started anew knows nothing of the session.
    if (!m_owner.isEmpty() && oldOwner == m_owner) {
        giveUp(QStringLiteral("the portal left the session bus"));
    }
}

void PortalHotKeys::refuse(const QString& reason)
{
    // Both refuse() and giveUp() do nothing once the fallback exists, so each failure is reported
    // at most once.
    if (m_fallback) {
        return;
    }
    qCWarning(lcPortal) << "global shortcuts refused:" << reason;
    // fallBack() runs first, so the callbacks already see the fallback serving and the triggers
    // empty.
    fallBack();
    if (onRefused) {
        onRefused();
    }
    if (onChanged) {
        onChanged();
    }
}

void PortalHotKeys::giveUp(const QString& reason)
{
    if (m_fallback) {
        return;
    }
    // Unlike refuse(), no onRefused is called, and the log line comes after fallBack().
    fallBack();
    // Logged once the other back end serves, which is what the line says.
    qCWarning(lcPortal).noquote() << "going on without the shortcuts portal:" << reason;
    if (onChanged) {
        onChanged();
    }
}

void PortalHotKeys::closeSession()
{
    if (m_session.isEmpty()) {
        return;
    }
    // Ends the session and with it the shortcuts; no answer is waited for.
    bus().call(QDBusMessage::createMethodCall(m_owner, m_session,
                                              QStringLiteral("org.freedesktop.portal.Session"),
                                              QStringLiteral("Close")),
               QDBus::NoBlock);
    // Clearing the session makes later activations ignored and a second close do nothing.
    m_session.clear();
}

void PortalHotKeys::fallBack()
{
    // The order is: stop listening, close the session, clear the triggers, then build the fallback
    // and register every stored value with it, so keys stored while the portal served take effect.
    stopListeningToRequest();
    closeSession();
    m_triggers.clear();
    m_fallback = m_makeFallback();
    // Fallback activations are forwarded to this object's onActivated. m_fallback is owned here,
    // so the captured this outlives it.
    m_fallback->onActivated = [this](std::int32_t value) {
        if (onActivated) {
            onActivated(value);
        }
    };
    for (const auto& [id, value] : m_values) {
        m_fallback->registerHotKey(id, value);
    }
}
