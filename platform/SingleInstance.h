// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QPointer>

class QLocalSocket;

// One running program per user and data folder on this machine: a lock file and a local socket
// in the user's private runtime folder (instanceFolder), named after the data folder, through
// which a later start hands the running program its command and reads the answer. Where the
// socket file cannot be made, an abstract socket of the same name stands in. Only the user's own
// processes may connect; what arrives is handed on as bytes and never run.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `folder` holds the lock and the socket (empty: there is no such folder); `dataFolder` is the
    // folder of the notes the program runs on.
    SingleInstance(const QString& folder, const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The lock's and the socket's paths for a data folder.
    static QString lockPathIn(const QString& folder, const QString& dataFolder);
    static QString socketPathIn(const QString& folder, const QString& dataFolder);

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
    // After acquire(): empty when the socket file listens; otherwise why it does not, and whether
    // the abstract socket took its place, for the user.
    QString listenProblem() const { return m_listenProblem; }

    // Sends the answer to a request and closes its connection; a client that left is skipped.
    void answer(quint64 client, const QByteArray& reply);
    // Whether the client of a request still waits for its answer.
    bool clientWaiting(quint64 client) const;

signals:
    // A whole request arrived from one of the user's processes.
    void requestReceived(quint64 client, const QByteArray& request);

private:
    void acceptConnections();
    void readRequest(quint64 client);

    QString m_folder;
    QString m_lockPath;
    QString m_socketPath;
    QString m_listenProblem;
    QLockFile m_lock;
    quint64 m_lastClient = 0;
    // Before the server: its connections, going with it, still take themselves out of these.
    QHash<quint64, QPointer<QLocalSocket>> m_clients;
    QHash<quint64, QByteArray> m_received;
    QLocalServer m_server;
};
