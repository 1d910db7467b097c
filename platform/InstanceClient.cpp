// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstanceClient.h"

#include "PeerUser.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <algorithm>

namespace {
constexpr int connectTimeoutMs = 2000;

// The socket file, or the abstract socket a running program listens on where it could not make
// the file. Anyone may take an abstract name, so there the other end must be this user's.
bool connectToInstance(QLocalSocket& socket, const QString& socketPath)
{
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(connectTimeoutMs)) {
        return true;
    }
    socket.abort();
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(connectTimeoutMs) &&
        peerIsSameUser(static_cast<int>(socket.socketDescriptor()))) {
        return true;
    }
    socket.abort();
    return false;
}

} // namespace

InstanceAnswer sendRequest(const QString& socketPath, const QByteArray& request, int answerTimeoutMs)
{
    QLocalSocket socket;
    if (!connectToInstance(socket, socketPath)) {
        return {InstanceAnswer::Outcome::NotRunning, {}};
    }
    socket.write(request);
    const QDeadlineTimer deadline(answerTimeoutMs);
    QByteArray reply;
    // The running program closes the connection after its answer.
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 500)));
        reply += socket.readAll();
    }
    reply += socket.readAll();
    if (socket.state() == QLocalSocket::ConnectedState) {
        return {InstanceAnswer::Outcome::NoAnswer, {}};
    }
    return {InstanceAnswer::Outcome::Answered, reply};
}

bool instanceListening(const QString& socketPath)
{
    QLocalSocket socket;
    return connectToInstance(socket, socketPath);
}
