// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleSoundPlayer.h"
#include "QtSoundPlayer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

QStringList g_soundLines;
QtMessageHandler g_previousHandler = nullptr;

void captureSoundLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "memvara.sound") == 0) {
        g_soundLines.append(message);
    } else if (g_previousHandler) {
        g_previousHandler(type, context, message);
    }
}

void appendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A tenth of a second of silence as 16-bit PCM mono at 8 kHz.
void writeWave(const QString& path)
{
    const quint32 dataSize = 1600;
    QByteArray bytes("RIFF");
    appendLittleEndian(bytes, 36 + dataSize, 4);
    bytes.append("WAVEfmt ");
    appendLittleEndian(bytes, 16, 4);
    appendLittleEndian(bytes, 1, 2); // PCM
    appendLittleEndian(bytes, 1, 2); // channels
    appendLittleEndian(bytes, 8000, 4);
    appendLittleEndian(bytes, 16000, 4); // bytes per second
    appendLittleEndian(bytes, 2, 2);     // bytes per frame
    appendLittleEndian(bytes, 16, 2);
    bytes.append("data");
    appendLittleEndian(bytes, dataSize, 4);
    bytes.append(QByteArray(dataSize, '\0'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Lets background loading finish and report back, as the running program's event loop would. No
// test may end with a load in flight: Qt tears it down half-made at exit, and the leak checker
// reports that.
void runEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

class SoundPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        g_soundLines.clear();
        g_previousHandler = qInstallMessageHandler(captureSoundLines);
        QLoggingCategory::setFilterRules(QStringLiteral("memvara.sound.debug=true"));
    }

    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(g_previousHandler);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

enum class Kind
{
    EmptyPath,
    Missing,
    Text,
    Folder,
    Fifo,
    Wave,
};

struct Case
{
    const char* label;
    Kind kind;
    QString fileName;
};

TEST_F(SoundPlayerTest, PlaysOnlyWaveFilesAndLogsEveryRequest)
{
    const std::vector<Case> cases = {
        {"wave", Kind::Wave, QStringLiteral("chime.wav")},
        {"empty path", Kind::EmptyPath, QString()},
        {"missing file", Kind::Missing, QStringLiteral("gone.wav")},
        {"text file", Kind::Text, QStringLiteral("notes.wav")},
        {"folder", Kind::Folder, QStringLiteral("Sound.wav")},
        // Opening a FIFO waits for a writer; the player must not.
        {"fifo", Kind::Fifo, QStringLiteral("pipe.wav")},
        {"wave with a non-ASCII name", Kind::Wave, QStringLiteral("звон ♪.wav")},
    };

    QtSoundPlayer player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = c.kind == Kind::EmptyPath ? QString() : path(c.fileName);
        switch (c.kind) {
        case Kind::EmptyPath:
        case Kind::Missing:
            break;
        case Kind::Text: {
            QFile text(file);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("not a sound\n");
            break;
        }
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkdir(file));
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
            break;
        case Kind::Wave:
            ASSERT_NO_FATAL_FAILURE(writeWave(file));
            break;
        }

        g_soundLines.clear();
        player.play(localPath(file));
        EXPECT_EQ(g_soundLines, QStringList{QStringLiteral("play ") + file});
        EXPECT_EQ(player.source(), c.kind == Kind::Wave ? file : QString());
        runEventLoop();
    }
}

TEST_F(SoundPlayerTest, LatestOfManyRequestsWins)
{
    const QString first = path(QStringLiteral("first.wav"));
    const QString second = path(QStringLiteral("second.wav"));
    ASSERT_NO_FATAL_FAILURE(writeWave(first));
    ASSERT_NO_FATAL_FAILURE(writeWave(second));
    // The same file again and again, as a flashing VIP sticker asks for it, among changes of file
    // and requests that play nothing: fifty requests, the last for `second`.
    const QStringList cycle = {first, first, path(QStringLiteral("gone.wav")), QString(), second};

    QtSoundPlayer player;
    QStringList expected;
    for (int round = 0; round < 10; ++round) {
        for (const QString& file : cycle) {
            player.play(localPath(file));
            expected.append(QStringLiteral("play ") + file);
        }
    }
    EXPECT_EQ(g_soundLines, expected);
    EXPECT_EQ(player.source(), second);
    runEventLoop();

    player.play(localPath(first));
    EXPECT_EQ(player.source(), first);
    runEventLoop();
    player.play(localPath(path(QStringLiteral("gone.wav"))));
    EXPECT_EQ(player.source(), QString());
}

TEST_F(SoundPlayerTest, RequestsAreNotLoggedUnlessAskedFor)
{
    QLoggingCategory::setFilterRules(QString());
    QtSoundPlayer player;
    player.play(localPath(path(QStringLiteral("gone.wav"))));
    EXPECT_TRUE(g_soundLines.isEmpty());
}

// The program's player loads the module for its first sound and plays through it; without a module
// of its own version it plays nothing, fails nowhere and says why, naming the places it looked.
TEST_F(SoundPlayerTest, TheModulePlaysFromTheFirstSoundOnAndWithoutItNothingPlays)
{
    const QString wave = path(QStringLiteral("ring.wav"));
    ASSERT_NO_FATAL_FAILURE(writeWave(wave));
    const QString missing = path(QStringLiteral("nowhere/libmemvara-sound.so"));

    ModuleSoundPlayer found({missing, QStringLiteral(MEMVARA_SOUND_MODULE)}, QStringLiteral(MEMVARA_VERSION));
    EXPECT_TRUE(found.problem().isEmpty());
    found.play(localPath(wave));
    EXPECT_EQ(g_soundLines, QStringList{QStringLiteral("play ") + wave});
    EXPECT_TRUE(found.problem().isEmpty()) << found.problem().toStdString();
    runEventLoop();

    ModuleSoundPlayer absent({missing}, QStringLiteral(MEMVARA_VERSION));
    absent.play(localPath(wave));
    absent.play(localPath(wave));
    EXPECT_EQ(g_soundLines.size(), 1);
    EXPECT_TRUE(absent.problem().contains(missing)) << absent.problem().toStdString();

    // A module left from another build, as an upgrade leaves it under a running program.
    ModuleSoundPlayer otherBuild({QStringLiteral(MEMVARA_SOUND_MODULE)}, QStringLiteral("0.0.1"));
    otherBuild.load();
    otherBuild.play(localPath(wave));
    EXPECT_EQ(g_soundLines.size(), 1);
    EXPECT_TRUE(otherBuild.problem().contains(QStringLiteral("not 0.0.1")))
        << otherBuild.problem().toStdString();
}

} // namespace
