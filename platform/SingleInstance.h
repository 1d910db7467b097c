#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

// One running program per user: a lock file in the user's data folder, and a local socket beside
// it through which a second start asks the first to show itself.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `folder` holds the lock and the socket (the user's data folder).
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening; false when another instance holds it. A lock left by a
    // process that no longer runs is taken over.
    bool acquire();
    // Asks the running instance to raise its panel. Returns whether the request was delivered.
    bool askRunningInstanceToRaise();

signals:
    void raiseRequested();

private:
    void readRequests();

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
