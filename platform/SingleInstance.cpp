#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>

namespace {
constexpr char raiseRequest[] = "raise\n";
constexpr int socketTimeoutMs = 2000;
} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_socketPath(QDir(folder).filePath(QStringLiteral("memvara-lite.socket"))),
      m_lock(QDir(folder).filePath(QStringLiteral("memvara-lite.lock")))
{
    QDir().mkpath(folder);
    // Never treat a lock as stale by its age: only a dead owner makes it stale.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequests);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

bool SingleInstance::acquire()
{
    if (!m_lock.tryLock(0)) {
        return false;
    }
    // A socket file left by a killed instance would make listen() fail.
    QLocalServer::removeServer(m_socketPath);
    m_server.listen(m_socketPath);
    return true;
}

bool SingleInstance::askRunningInstanceToRaise()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(socketTimeoutMs)) {
        return false;
    }
    socket.write(raiseRequest);
    const bool sent = socket.waitForBytesWritten(socketTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::readRequests()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == raiseRequest) {
                    emit raiseRequested();
                }
            }
        });
    }
}
