// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSoundPlayer.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Debug lines are off unless QT_LOGGING_RULES turns them on; end-to-end tests read them.
Q_LOGGING_CATEGORY(lcSound, "memvara.sound", QtInfoMsg)

// Only RIFF/WAVE files go to the effect, which would warn on stderr about anything else. The type
// is checked before opening, since opening a FIFO would block until a writer comes.
bool isWaveFile(const QString& name)
{
    if (!QFileInfo(name).isFile()) {
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.sliced(8) == "WAVE";
}

} // namespace

QtSoundPlayer::QtSoundPlayer() : m_effect(std::make_unique<QSoundEffect>()) {}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const std::string& path)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    qCDebug(lcSound).noquote() << "play" << name;

    m_effect->stop();
    if (name.isEmpty() || !isWaveFile(name)) {
        m_effect->setSource(QUrl());
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath());
    // The same file again only restarts, without loading it anew. After a failed load, though, the
    // effect refuses to play until its source changes, so a repaired file needs a fresh start.
    const QSoundEffect::Status status = m_effect->status();
    if (status != QSoundEffect::Loading && status != QSoundEffect::Ready) {
        m_effect->setSource(QUrl());
    }
    // A new file loads in the background and starts when it is loaded.
    m_effect->setSource(url);
    m_effect->play();
}

QString QtSoundPlayer::source() const
{
    return m_effect->source().toLocalFile();
}
