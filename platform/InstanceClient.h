// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The starting side of the single-instance channel: hands a request to the running program and
// waits for its answer.
struct InstanceAnswer
{
    enum class Outcome
    {
        Answered,
        NotRunning, // nothing listens on the socket
        NoAnswer    // connected, but no whole answer came in time
    };
    Outcome outcome = Outcome::NotRunning;
    QByteArray reply;
};

InstanceAnswer sendRequest(const QString& socketPath, const QByteArray& request, int answerTimeoutMs);

// Whether a program listens on the socket.
bool instanceListening(const QString& socketPath);
