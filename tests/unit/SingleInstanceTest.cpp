// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"
#include "InstanceClient.h"
#include "InstanceFolder.h"
#include "TempDir.h"
#include "command/Request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

TEST(SingleInstance, TellsAHeldLockFromOneThatCannotBeCreated)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.file("run"));
    QDir().mkpath(folder);
    SingleInstance first(folder, QStringLiteral("/data/one"));
    EXPECT_EQ(first.acquire(), SingleInstance::Acquired::Yes);
    SingleInstance second(folder, QStringLiteral("/data/one"));
    EXPECT_EQ(second.acquire(), SingleInstance::Acquired::HeldByAnother);
    // Another data folder runs beside it.
    SingleInstance other(folder, QStringLiteral("/data/two"));
    EXPECT_EQ(other.acquire(), SingleInstance::Acquired::Yes);

    // A file where the folder should be: the lock cannot be created (also for root, whom file
    // permissions would not stop).
    writeText(dir.file("blocked"), "");
    const QString blocked = QString::fromStdString(dir.file("blocked") + "/memvara-lite");
    SingleInstance stranded(blocked, QStringLiteral("/data/one"));
    EXPECT_EQ(stranded.acquire(), SingleInstance::Acquired::Failed);
    const QString text = stranded.failureText();
    EXPECT_TRUE(text.contains(SingleInstance::lockPathIn(blocked, QStringLiteral("/data/one"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("does not exist"))) << text.toStdString();

    SingleInstance nowhere(QString(), QStringLiteral("/data/one"));
    EXPECT_EQ(nowhere.acquire(), SingleInstance::Acquired::Failed);
    EXPECT_TRUE(nowhere.failureText().contains(QStringLiteral("XDG_RUNTIME_DIR")));
}

// The lock and the socket are this machine's and this login's: never in the data folder, which a
// sync tool carries to other machines.
TEST(SingleInstance, TheFolderIsTheUsersPrivateRuntimeFolder)
{
    TempDir dir;
    const QString runtime = QString::fromStdString(dir.file("runtime"));
    QDir().mkpath(runtime);
    const QString chosen = instanceFolderIn(runtime, QStringLiteral("/nonexistent"));
    EXPECT_EQ(chosen, runtime + QStringLiteral("/memvara-lite"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(chosen).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // No runtime folder: one named by the user id under the fallback parent, made private.
    const QString parent = QString::fromStdString(dir.file("tmp"));
    QDir().mkpath(parent);
    const QString fallback = parent + QStringLiteral("/memvara-lite-%1").arg(::getuid());
    EXPECT_EQ(instanceFolderIn(QString(), parent), fallback);
    EXPECT_EQ(instanceFolderIn(QStringLiteral("relative/run"), parent), fallback);
    // One that others may enter, or a link planted there, is refused.
    ::chmod(QFile::encodeName(fallback).constData(), 0755);
    EXPECT_EQ(instanceFolderIn(QString(), parent), QString());
    QDir(fallback).removeRecursively();
    std::filesystem::create_symlink(dir.file("runtime"), fallback.toStdString());
    EXPECT_EQ(instanceFolderIn(QString(), parent), QString());
}

namespace {

// Sends `request` from another thread while this one runs the running side's event loop, which
// answers every whole request with `reply`; returns what the sender got.
InstanceAnswer exchange(SingleInstance& running, const QString& socket, const QByteArray& request,
                        const QByteArray& reply, QByteArray& received)
{
    QObject::connect(&running, &SingleInstance::requestReceived, &running,
                     [&](quint64 client, const QByteArray& bytes) {
                         received = bytes;
                         running.answer(client, reply);
                     });
    InstanceAnswer answer;
    std::atomic<bool> done = false;
    std::thread sender([&] {
        answer = sendRequest(socket, request, 10000);
        done = true;
    });
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    sender.join();
    return answer;
}

} // namespace

TEST(SingleInstance, HandsWholeRequestsOnAndRefusesOversizedOnes)
{
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    TempDir dir;
    const QString folder = QString::fromStdString(dir.file("run"));
    QDir().mkpath(folder);
    const QString socket = SingleInstance::socketPathIn(folder, QStringLiteral("/data"));
    EXPECT_EQ(sendRequest(socket, "x", 1000).outcome, InstanceAnswer::Outcome::NotRunning);

    SingleInstance running(folder, QStringLiteral("/data"));
    ASSERT_EQ(running.acquire(), SingleInstance::Acquired::Yes);
    const QByteArray request = QByteArray::fromStdString(encodeRequest({Command::Kind::List, "", {}}));
    QByteArray received;
    InstanceAnswer answer = exchange(running, socket, request, "the answer", received);
    EXPECT_EQ(answer.outcome, InstanceAnswer::Outcome::Answered);
    EXPECT_EQ(answer.reply, "the answer");
    EXPECT_EQ(received, request);

    received.clear();
    answer = exchange(running, socket, QByteArray(static_cast<qsizetype>(maxRequestBytes) + 10, 'x'),
                      "unused", received);
    EXPECT_TRUE(received.isEmpty());
    const auto refused = decodeReply(
        std::string_view(answer.reply.constData(), static_cast<std::size_t>(answer.reply.size())));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 2);
    EXPECT_EQ(refused->err, "The request is too large.\n");
}

// Where the socket file cannot be made the running program still listens, on an abstract socket
// of the same name, and says so; later starts reach it there.
TEST(SingleInstance, AFailedListenIsToldAndAnAbstractSocketStandsIn)
{
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    TempDir dir;
    const QString folder = QString::fromStdString(dir.file("run"));
    QDir().mkpath(folder);
    const QString socket = SingleInstance::socketPathIn(folder, QStringLiteral("/data"));
    // A folder in the socket's place: it cannot be removed or bound.
    QDir().mkpath(socket);

    SingleInstance running(folder, QStringLiteral("/data"));
    ASSERT_EQ(running.acquire(), SingleInstance::Acquired::Yes);
    EXPECT_TRUE(running.listenProblem().contains(socket)) << running.listenProblem().toStdString();
    EXPECT_TRUE(running.listenProblem().contains(QStringLiteral("abstract socket of that name is used")))
        << running.listenProblem().toStdString();
    QByteArray received;
    const QByteArray request = QByteArray::fromStdString(encodeRequest({Command::Kind::List, "", {}}));
    const InstanceAnswer answer = exchange(running, socket, request, "over the abstract socket", received);
    EXPECT_EQ(answer.outcome, InstanceAnswer::Outcome::Answered);
    EXPECT_EQ(answer.reply, "over the abstract socket");
}
