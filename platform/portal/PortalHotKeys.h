// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlobalHotKeys.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QDBusMessage;
class QDBusServiceWatcher;
struct PortalShortcut;

// Global hot keys through the desktop's shortcuts portal (org.freedesktop.portal.GlobalShortcuts) on
// the session bus: one session binding the five shortcuts under the command names, with the stored
// hot keys as preferred triggers; the desktop decides the triggers and says when one is pressed.
// The portal answers through Request objects whose paths are known in advance; each is listened to
// before the call that makes it. Replies and signals count only from the portal's unique bus name, and
// only when their D-Bus types are the interface's. When the desktop refuses, the program goes on
// with the back end it would have had without the portal (and says so once); when the portal answers
// with other types or leaves the bus, it does the same and only logs it. Lives on the GUI thread.
class PortalHotKeys final : public QObject, public GlobalHotKeys
{
    Q_OBJECT

public:
    using Fallback = std::unique_ptr<GlobalHotKeys> (*)();

    // `version` is the interface version the portal offers (offeredVersion()).
    PortalHotKeys(int version, Fallback fallback);
    ~PortalHotKeys() override;
    PortalHotKeys(const PortalHotKeys&) = delete;
    PortalHotKeys& operator=(const PortalHotKeys&) = delete;

    // The version of the shortcuts interface the session's portal offers; 0 when there is none.
    static int offeredVersion();

    bool canRegister() const override;
    // Offers the combination as `id`'s preferred trigger; the shortcuts are bound together once the
    // caller is back in the event loop. True once the desktop has given `id` a trigger.
    bool registerHotKey(int id, std::int32_t value) override;
    // The desktop keeps the shortcuts for the whole session; only a fallback releases anything.
    void unregisterHotKey(int id) override;
    bool desktopDecides() const override { return m_fallback == nullptr; }
    QString triggerDescription(int id) const override;
    void describe(int id, const QString& description) override;
    bool canConfigure() const override;
    void configure() override;

private Q_SLOTS:
    void takeResponse(const QDBusMessage& message);
    void takeActivation(const QDBusMessage& message);
    void takeChangedShortcuts(const QDBusMessage& message);
    void takeOwnerChange(const QString& service, const QString& oldOwner, const QString& newOwner);

private:
    enum class Stage
    {
        Idle,
        Waiting, // for the caller to finish registering
        CreatingSession,
        Binding,
        Bound,
    };

    void start();
    void createSession();
    void bind();
    // Calls a portal method that answers through a Request, listening to the request first. False
    // when the call itself failed.
    bool callWithRequest(const QString& method, const QList<QVariant>& arguments, const QString& token);
    void listenToRequest(const QString& path);
    void stopListeningToRequest();
    // The desktop said no: logged and told (onRefused).
    void refuse(const QString& reason);
    // The portal answered with other types than its interface's, or left the bus: only logged.
    void giveUp(const QString& reason);
    // Both: the back end the program would have had without the portal takes over.
    void fallBack();
    void closeSession();
    void takeShortcuts(const QList<PortalShortcut>& shortcuts);

    int m_version;
    Fallback m_makeFallback;
    std::unique_ptr<GlobalHotKeys> m_fallback;
    std::unique_ptr<QDBusServiceWatcher> m_ownerWatch;
    // The unique bus name of the portal that was asked; empty when there was none.
    QString m_owner;
    Stage m_stage = Stage::Idle;
    QString m_pendingRequest;
    QString m_session;
    std::map<int, std::int32_t> m_values;
    std::map<int, QString> m_descriptions;
    std::map<int, QString> m_triggers;
};
