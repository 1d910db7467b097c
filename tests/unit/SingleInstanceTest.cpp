#include "SingleInstance.h"
#include "TempDir.h"

#include <gtest/gtest.h>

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
