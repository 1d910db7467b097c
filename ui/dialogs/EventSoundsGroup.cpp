// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/EventSoundsGroup.h"

#include "LangText.h"
#include "ModalDialog.h"
#include "NoteText.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "SoundPlayer.h"
#include "model/NoteList.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "sticker/StickerList.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sound paths are held in UTF-8, as the note editor and the sound player take them.
QString pathText(const std::string& path)
{
    // QString::fromStdString decodes UTF-8 and pathEdited encodes back with toStdString, so a path
    // with non-ASCII characters comes back to the settings unchanged.
    return QString::fromStdString(path);
}

} // namespace

EventSoundsGroup::EventSoundsGroup(ProgramContext& context, StickerList& stickers,
                                   std::function<void(const std::function<void()>&)> aroundSystemDialog,
                                   QWidget* parent)
    : QGroupBox(parent), m_ctx(context), m_stickers(stickers),
      m_aroundSystemDialog(std::move(aroundSystemDialog))
{
    setObjectName(QStringLiteral("eventSoundsGroup"));
    m_eventLabel = plainLabel(this);
    m_event = new QComboBox(this);
    m_event->setObjectName(QStringLiteral("soundEventList"));
    // One empty item per sound event, in the enum's order, because chosenEvent casts the current
    // index straight to SoundEvent; applyTexts gives the items their captions later.
    for (int i = 0; i < soundEventCount; ++i) {
        m_event->addItem(QString());
    }
    m_eventLabel->setBuddy(m_event);
    m_pathLabel = plainLabel(this);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("soundPathField"));
    m_pathLabel->setBuddy(m_path);
    m_default = new QPushButton(this);
    m_default->setObjectName(QStringLiteral("defaultSoundButton"));
    m_test = new QPushButton(this);
    m_test->setObjectName(QStringLiteral("testSoundButton"));
    m_browse = new QPushButton(this);
    m_browse->setObjectName(QStringLiteral("browseSoundButton"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_eventLabel, 0, 0);
    grid->addWidget(m_event, 0, 1);
    grid->addWidget(m_pathLabel, 1, 0);
    grid->addWidget(m_path, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_default);
    buttons->addWidget(m_test);
    buttons->addWidget(m_browse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // textEdited fires only for the user's typing, not for setText, so showChosenEvent and
    // setDefault can refill the field without writing back into the settings or setting the
    // changed flag.
    connect(m_event, &QComboBox::currentIndexChanged, this, &EventSoundsGroup::showChosenEvent);
    connect(m_path, &QLineEdit::textEdited, this, &EventSoundsGroup::pathEdited);
    connect(m_default, &QPushButton::clicked, this, &EventSoundsGroup::setDefault);
    connect(m_test, &QPushButton::clicked, this, &EventSoundsGroup::test);
    connect(m_browse, &QPushButton::clicked, this, &EventSoundsGroup::browse);
}

SoundEvent EventSoundsGroup::chosenEvent() const
{
    // currentIndex is -1 while the box has no current item; std::max turns that into 0, the first
    // event.
    return static_cast<SoundEvent>(std::max(0, m_event->currentIndex()));
}

void EventSoundsGroup::fill()
{
    // These backups are what restore puts back and what carryDefaultSound compares the default
    // sound with.
    for (int i = 0; i < soundEventCount; ++i) {
        m_backup[i] = eventSound(m_ctx.settings, static_cast<SoundEvent>(i));
    }
    m_soundsChanged = false;
    // The blocker keeps setCurrentIndex from refilling the field through the signal, and the
    // direct call then refills it once, also when the box already showed Remind and no signal
    // would come.
    const QSignalBlocker block(m_event);
    m_event->setCurrentIndex(static_cast<int>(SoundEvent::Remind));
    showChosenEvent(m_event->currentIndex());
}

void EventSoundsGroup::restore()
{
    for (int i = 0; i < soundEventCount; ++i) {
        // eventSound gives a writable reference into the settings, so assigning the backups undoes
        // every edit made since fill; clearing the flag keeps carryDefaultSound from acting
        // afterwards.
        eventSound(m_ctx.settings, static_cast<SoundEvent>(i)) = m_backup[i];
    }
    m_soundsChanged = false;
}

void EventSoundsGroup::showChosenEvent(int)
{
    m_path->setText(pathText(eventSound(m_ctx.settings, chosenEvent())));
}

void EventSoundsGroup::pathEdited(const QString& text)
{
    eventSound(m_ctx.settings, chosenEvent()) = text.toStdString();
    m_soundsChanged = true;
}

void EventSoundsGroup::setDefault()
{
    // setText raises no textEdited, so unlike typing this path stores the setting and sets the
    // changed flag itself.
    const std::string& sound = defaultEventSound(m_ctx.settings, chosenEvent());
    eventSound(m_ctx.settings, chosenEvent()) = sound;
    m_path->setText(pathText(sound));
    m_soundsChanged = true;
}

void EventSoundsGroup::test()
{
    // Plays the field's text, which after any edit equals the chosen event's setting, so a sound
    // can be heard before OK.
    m_ctx.sounds.play(m_path->text().toStdString());
}

void EventSoundsGroup::browse()
{
    QString chosen;
    // chosen is captured by reference and read right after, so this relies on the wrapper running
    // the lambda before it returns.
    m_aroundSystemDialog([this, &chosen] {
        QFileDialog dialog(window(), langText(m_ctx.language, m_ctx.language.texts(Hint::SelectSoundFile)),
                           QFileInfo(m_path->text()).absolutePath(),
                           QStringLiteral("Windows waveform (WAV) (*.wav)"));
        dialog.setObjectName(QStringLiteral("soundFileDialog"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("wav"));
        if (execModal(m_ctx.run, window(), dialog) == QDialog::Accepted &&
            !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().constFirst();
        }
    });
    // A cancelled or empty choice leaves the field and the settings as they were.
    if (chosen.isEmpty()) {
        return;
    }
    m_path->setText(chosen);
    // setText raises no textEdited, so pathEdited is called by hand to store the path and mark the
    // sounds changed.
    pathEdited(chosen);
}

void EventSoundsGroup::carryDefaultSound()
{
    // The old path is the ShowDefault sound as fill backed it up; the new one is the settings'
    // soundDefault.
    const std::string& oldPath = m_backup[static_cast<int>(SoundEvent::ShowDefault)];
    const std::string& newPath = m_ctx.settings.soundDefault;
    // Nothing is carried when no sound was edited since fill or restore, or when the default ends
    // up at its old path, e.g. edited and then typed back as it was.
    if (!m_soundsChanged || oldPath == newPath) {
        return;
    }
    // The shared recursive lock is held across the note list and every sticker's note, and
    // QMutexLocker frees it when the function returns.
    QMutexLocker lock(&m_ctx.lock);
    // Notes are stored in the locale's code page, whatever language the interface speaks.
    const int codePage = ansiCodePage();
    // The list's call returns how many notes it changed; the file is written only when that count
    // is above zero.
    if (::carryDefaultSound(m_ctx.notes, oldPath, newPath, codePage) > 0) {
        m_ctx.notes.save();
    }
    // Open stickers' notes are changed in memory too; the result of these calls is not used and
    // nothing is saved for them.
    for (const auto& sticker : m_stickers.entries()) {
        ::carryDefaultSound(sticker->window->note, oldPath, newPath, codePage);
    }
}

void EventSoundsGroup::applyTexts()
{
    const LanguageTables& language = m_ctx.language;
    auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    auto hint = [&language](int i) { return langText(language, language.texts(i)); };
    setTitle(caption(Caption::SoundsGroup) + QLatin1Char(' '));
    m_eventLabel->setText(caption(Caption::SoundEvent));
    m_event->setAccessibleName(caption(Caption::SoundEvent));
    for (int i = 0; i < soundEventCount; ++i) {
        // The event captions are taken as consecutive ids from FirstSoundEvent, in the same order
        // as the items.
        m_event->setItemText(i, caption(Caption::FirstSoundEvent + i));
    }
    m_pathLabel->setText(caption(Caption::SoundPath));
    m_path->setAccessibleName(caption(Caption::SoundPath));
    m_default->setText(caption(Caption::DefaultSound));
    setPlainToolTip(*m_default, hint(Hint::DefaultSound));
    m_test->setText(caption(Caption::TestEventSound));
    setPlainToolTip(*m_test, hint(Hint::PlaySelectedSound));
    m_browse->setText(caption(Caption::BrowseEventSound));
    setPlainToolTip(*m_browse, hint(Hint::SelectSoundFile));
}
