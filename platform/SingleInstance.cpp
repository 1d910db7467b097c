// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "PeerUser.h"
#include "command/Request.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace {
// A client that has not sent a whole request by then is dropped.
constexpr int requestTimeoutMs = 10000;
// How long answer() blocks for the reply to be flushed before it disconnects.
constexpr int writeTimeoutMs = 2000;
} // namespace

namespace {

// Names the lock and the socket after the data folder, so that programs on different data
// folders (a portable copy, a test) run side by side.
QString instanceName(const QString& dataFolder)
{
    // The absolute path makes relative and absolute spellings of one folder share a name; the name
    // is "memvara-lite-" plus the first 16 hex digits of the SHA-256.
    const QByteArray path = QFile::encodeName(QDir(dataFolder).absolutePath());
    return QStringLiteral("memvara-lite-") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& dataFolder, QObject* parent)
    : QObject(parent), m_folder(folder), m_lockPath(lockPathIn(folder, dataFolder)),
      m_socketPath(socketPathIn(folder, dataFolder)), m_lock(m_lockPath)
{
    // Never treat a lock as stale by its age: only a dead owner makes it stale.
    m_lock.setStaleLockTime(0);
    // The socket file is made accessible to this user only.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance()
{
    // Stops listening; connections still open are not closed here.
    m_server.close();
}

QString SingleInstance::lockPathIn(const QString& folder, const QString& dataFolder)
{
    // An empty folder gives an empty path; acquire() then answers Failed before using it.
    return folder.isEmpty() ? QString()
                            : QDir(folder).filePath(instanceName(dataFolder) + QStringLiteral(".lock"));
}

QString SingleInstance::socketPathIn(const QString& folder, const QString& dataFolder)
{
    return folder.isEmpty() ? QString()
                            : QDir(folder).filePath(instanceName(dataFolder) + QStringLiteral(".socket"));
}

SingleInstance::Acquired SingleInstance::acquire()
{
    if (m_folder.isEmpty()) {
        return Acquired::Failed;
    }
    // tryLock(0) returns at once instead of waiting; LockFailedError means another process holds
    // it, and every other error (permissions, unknown) is Failed.
    if (!m_lock.tryLock(0)) {
        return m_lock.error() == QLockFile::LockFailedError ? Acquired::HeldByAnother : Acquired::Failed;
    }
    // A socket file left by a killed instance would make listen() fail.
    QLocalServer::removeServer(m_socketPath);
    // The listen is attempted only while holding the lock, so removing the old socket file cannot
    // pull it from under a live instance.
    if (m_server.listen(m_socketPath)) {
        return Acquired::Yes;
    }
    // Without a listening socket every later start would wait for an answer and fail.
    m_listenProblem =
        QStringLiteral("The socket %1 cannot be made (%2)").arg(m_socketPath, m_server.errorString());
    // An abstract name has no file and no permissions, which is why both ends check the peer's
    // user.
    m_server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (m_server.listen(m_socketPath)) {
        m_listenProblem += QStringLiteral("; an abstract socket of that name is used instead.");
    } else {
        m_listenProblem +=
            QStringLiteral(", nor an abstract socket (%1): later starts cannot reach this one.")
                .arg(m_server.errorString());
    }
    // Yes even when neither socket listens: the lock is held, so this instance runs, and
    // listenProblem is the only sign of trouble.
    return Acquired::Yes;
}

QString SingleInstance::failureText() const
{
    // An empty folder is what instanceFolder() returns when neither private folder could be had.
    if (m_folder.isEmpty()) {
        return QStringLiteral("There is no private folder for the lock file: $XDG_RUNTIME_DIR is not a "
                              "folder of this user's, nor is /tmp/memvara-lite-%1.")
            .arg(static_cast<qulonglong>(::getuid()));
    }
    const QFileInfo folder(m_folder);
    QString reason;
    // The reason is chosen by checking the folder's existence, then its writability, and only then
    // blaming the file itself.
    if (!folder.isDir()) {
        reason = QStringLiteral("its folder does not exist and cannot be created");
    } else if (!folder.isWritable()) {
        reason = QStringLiteral("its folder is not writable");
    } else {
        reason = QStringLiteral("the file cannot be written");
    }
    return QStringLiteral("The lock file %1 cannot be created: %2.").arg(m_lockPath, reason);
}

void SingleInstance::acceptConnections()
{
    // Loops until no connection is pending, so each waiting one is handled in a single call.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // The socket file is the user's alone; the peer's user is checked as well, in case the
        // file's permissions were changed.
        if (!peerIsSameUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Ids start at 1 and are never reused, so an answer for a client that left cannot reach a
        // later one; QPointer turns null once the socket is deleted.
        const quint64 client = ++m_lastClient;
        m_clients.insert(client, socket);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Removing the id from both maps on destruction leaves no stale entry, whether the socket
        // left by disconnecting or by abort.
        connect(socket, &QObject::destroyed, this, [this, client] {
            m_clients.remove(client);
            m_received.remove(client);
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, client] { readRequest(client); });
        // The timer's context is the socket, so it is dropped if the socket dies first; it answers
        // only while the request is still being received, never one already handed on.
        QTimer::singleShot(requestTimeoutMs, socket, [this, client] {
            if (m_received.contains(client)) {
                answer(client, QByteArray::fromStdString(
                                   encodeReply({2, "", "The request did not arrive whole in time.\n"})));
            }
        });
        // An entry in m_received means "still receiving"; readRequest and the timeout both stop
        // once it is gone.
        m_received.insert(client, {});
        // Reads at once because bytes may have arrived before readyRead was connected.
        readRequest(client);
    }
}

void SingleInstance::readRequest(quint64 client)
{
    QLocalSocket* socket = m_clients.value(client);
    // A deleted socket, or a request already complete or answered, ignores further bytes.
    if (socket == nullptr || !m_received.contains(client)) {
        return;
    }
    QByteArray& received = m_received[client];
    // Never holds more than maxRequestBytes + 1 bytes: one past the limit is enough for
    // requestState to say TooLarge. With a limit of 1000 and 400 held, at most 601 bytes are read.
    received += socket->read(static_cast<qint64>(maxRequestBytes) + 1 - received.size());
    switch (requestState(std::string_view(received.constData(), static_cast<std::size_t>(received.size())))) {
    case RequestState::Incomplete:
        // Waits for the next readyRead or the timeout.
        return;
    case RequestState::TooLarge:
        answer(client, QByteArray::fromStdString(encodeReply({2, "", "The request is too large.\n"})));
        return;
    case RequestState::Complete:
        break;
    }
    // take() removes the buffer, so the timeout will not answer; the reply must come through
    // answer() from whoever handles requestReceived.
    const QByteArray request = m_received.take(client);
    emit requestReceived(client, request);
}

void SingleInstance::answer(quint64 client, const QByteArray& reply)
{
    // Removed first, so reading and the timeout stop even when the client has left.
    m_received.remove(client);
    QLocalSocket* socket = m_clients.value(client);
    if (socket == nullptr || socket->state() != QLocalSocket::ConnectedState) {
        return;
    }
    socket->write(reply);
    // Blocks up to writeTimeoutMs so the reply leaves before disconnecting; the client reads until
    // the connection closes.
    socket->waitForBytesWritten(writeTimeoutMs);
    // Disconnecting leads through disconnected to deleteLater and then destroyed, which clears the
    // client's entries.
    socket->disconnectFromServer();
}

bool SingleInstance::clientWaiting(quint64 client) const
{
    const QLocalSocket* socket = m_clients.value(client);
    // False both once the socket was deleted and once it left ConnectedState.
    return socket != nullptr && socket->state() == QLocalSocket::ConnectedState;
}
