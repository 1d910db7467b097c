// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstanceClient.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <algorithm>

namespace {
constexpr int connectTimeoutMs = 2000;
} // namespace

InstanceAnswer sendRequest(const QString& socketPath, const QByteArray& request, int answerTimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(connectTimeoutMs)) {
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
    socket.connectToServer(socketPath);
    return socket.waitForConnected(connectTimeoutMs);
}
