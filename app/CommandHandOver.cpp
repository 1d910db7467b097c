// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandHandOver.h"

#include "InstanceClient.h"
#include "InstanceFolder.h"
#include "ProgramPaths.h"
#include "SingleInstance.h"
#include "StoredListing.h"
#include "command/Request.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <cstdio>

namespace {
// A command waits while the running program shows a modal dialog; this long, a person has
// walked away from it.
constexpr int answerTimeoutMs = 60000;
// A first start under load, or one that asks for the language first, takes a while.
constexpr int startTimeoutMs = 60000;
constexpr int quitTimeoutMs = 30000;
constexpr int pollMs = 100;

void printError(const char* text)
{
    std::fprintf(stderr, "memvara-lite: %s\n", text);
}

bool waitFor(const QString& socket, bool listening, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (instanceListening(socket) != listening) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(pollMs);
    }
    return true;
}

// Starts the program without a command, apart from this process, so that it runs on after it.
bool startProgram()
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    // Output left connected would keep a shell's pipe open for as long as the program runs.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setWorkingDirectory(QDir::homePath());
    return process.startDetached();
}

} // namespace

int handOver(const ProgramPaths& paths, const Command& command, bool mayStart)
{
    const QString socket = SingleInstance::socketPathIn(instanceFolder(), paths.userDataDir);
    const QByteArray request = QByteArray::fromStdString(encodeRequest(command));
    InstanceAnswer answer = sendRequest(socket, request, answerTimeoutMs);
    if (answer.outcome == InstanceAnswer::Outcome::NotRunning) {
        if (command.kind == Command::Kind::Quit) {
            printError("Memvara Lite is not running.");
            return 0;
        }
        // The notes file holds all a listing needs; the program is not started for it.
        if (command.kind == Command::Kind::List) {
            return listStoredNotes(paths);
        }
        if (!mayStart) {
            printError("Memvara Lite is running but does not answer.");
            return 1;
        }
        if (!startProgram()) {
            printError("Memvara Lite could not be started.");
            return 1;
        }
        if (!waitFor(socket, true, startTimeoutMs)) {
            printError("Memvara Lite did not start within a minute.");
            return 1;
        }
        answer = sendRequest(socket, request, answerTimeoutMs);
    }
    switch (answer.outcome) {
    case InstanceAnswer::Outcome::Answered:
        break;
    case InstanceAnswer::Outcome::NotRunning:
        printError("Memvara Lite stopped before it could be asked.");
        return 1;
    case InstanceAnswer::Outcome::NoAnswer:
        printError("Memvara Lite did not answer within a minute (a dialog of it may be waiting for you); "
                   "the command was not run.");
        return 1;
    }
    const auto reply = decodeReply(
        std::string_view(answer.reply.constData(), static_cast<std::size_t>(answer.reply.size())));
    if (!reply) {
        printError("Memvara Lite closed the connection without an answer.");
        return 1;
    }
    std::fwrite(reply->out.data(), 1, reply->out.size(), stdout);
    std::fwrite(reply->err.data(), 1, reply->err.size(), stderr);
    if (command.kind == Command::Kind::Quit && reply->status == 0 && !waitFor(socket, false, quitTimeoutMs)) {
        printError("Memvara Lite was asked to close but still runs.");
        return 1;
    }
    return reply->status;
}
