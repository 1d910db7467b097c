// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"
#include "InstanceClient.h"
#include "TempDir.h"
#include "command/Request.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(SingleInstance, TellsAHeldLockFromOneThatCannotBeCreated)
{
    TempDir dir;
    SingleInstance first(QString::fromStdString(dir.file("data")));
    EXPECT_EQ(first.acquire(), SingleInstance::Acquired::Yes);
    SingleInstance second(QString::fromStdString(dir.file("data")));
    EXPECT_EQ(second.acquire(), SingleInstance::Acquired::HeldByAnother);

    // A file where the data folder should be: the lock cannot be created (also for root, whom
    // file permissions would not stop).
    writeText(dir.file("blocked"), "");
    SingleInstance stranded(QString::fromStdString(dir.file("blocked") + "/memvara-lite"));
    EXPECT_EQ(stranded.acquire(), SingleInstance::Acquired::Failed);
    const QString text = stranded.failureText();
    EXPECT_TRUE(
        text.contains(QString::fromStdString(dir.file("blocked") + "/memvara-lite/memvara-lite.lock")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("does not exist"))) << text.toStdString();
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
    const QString folder = QString::fromStdString(dir.file("data"));
    const QString socket = SingleInstance::socketPathIn(folder);
    EXPECT_EQ(sendRequest(socket, "x", 1000).outcome, InstanceAnswer::Outcome::NotRunning);

    SingleInstance running(folder);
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
