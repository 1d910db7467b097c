#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace {
constexpr char raiseRequest[] = "raise\n";
constexpr int socketTimeoutMs = 2000;
} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder),
      m_socketPath(QDir(folder).filePath(QStringLiteral("memvara-lite.socket"))),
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

SingleInstance::Acquired SingleInstance::acquire()
{
    if (!m_lock.tryLock(0)) {
        return m_lock.error() == QLockFile::LockFailedError ? Acquired::HeldByAnother : Acquired::Failed;
    }
    // A socket file left by a killed instance would make listen() fail.
    QLocalServer::removeServer(m_socketPath);
    m_server.listen(m_socketPath);
    return Acquired::Yes;
}

QString SingleInstance::failureText() const
{
    const QFileInfo folder(m_folder);
    QString reason;
    if (!folder.isDir()) {
        reason = QStringLiteral("its folder does not exist and cannot be created");
    } else if (!folder.isWritable()) {
        reason = QStringLiteral("its folder is not writable");
    } else {
        reason = QStringLiteral("the file cannot be written");
    }
    return QStringLiteral("The lock file %1 cannot be created: %2.")
        .arg(QDir(m_folder).filePath(QStringLiteral("memvara-lite.lock")), reason);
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
