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

    enum class Acquired
    {
        Yes,
        HeldByAnother,
        // The lock file cannot be created (a folder that is missing or not writable): no instance
        // is known to run, and this one cannot tell whether it runs alone.
        Failed
    };
    // Takes the lock and starts listening. A lock left by a process that no longer runs is taken
    // over.
    Acquired acquire();
    // After a failed acquire(): the lock file's path and what is wrong with it, for the user.
    QString failureText() const;
    // Asks the running instance to raise its panel. Returns whether the request was delivered.
    bool askRunningInstanceToRaise();

signals:
    void raiseRequested();

private:
    void readRequests();

    QString m_folder;
    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
