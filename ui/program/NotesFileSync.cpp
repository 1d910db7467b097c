// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/NotesFileSync.h"

#include "LangText.h"
#include "ProgramContext.h"
#include "dialogs/NoteEditors.h"
#include "dialogs/NotesWindowOwner.h"
#include "model/NoteList.h"
#include "panel/NoteCommands.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"
#include "sticker/NoteWindow.h"
#include "sticker/StickerList.h"

#include <QFile>
#include <QMessageBox>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include <algorithm>
#include <cstring>

NotesFileSync::NotesFileSync(ProgramContext& context, StickerList& stickers, NoteCommands& commands,
                             NoteEditors& editors, NotesWindowOwner& notesWindow)
    : m_ctx(context), m_stickers(stickers), m_commands(commands), m_editors(editors),
      m_notesWindow(notesWindow)
{
}

NotesFileSync::~NotesFileSync()
{
    delete m_message;
}

void NotesFileSync::check()
{
    QMutexLocker lock(&m_ctx.lock);
    NoteList& notes = m_ctx.notes;
    switch (m_watch.check(fileStampOf(notes.fileName()), notes.fileStamp(), notes.dirty, editing())) {
    case OutsideChange::None:
    case OutsideChange::Wait:
        break;
    case OutsideChange::Reload:
        reload();
        break;
    case OutsideChange::SaveOurs:
        notes.dirty = true;
        notes.save();
        break;
    }
    tellAboutKeptVersion();
    if (m_saveNotice.tellAfter(notes.lastSave().code)) {
        tell(QStringLiteral(
                 "The notes could not be saved to %1: %2.\n\nThey are kept in memory, and saving is "
                 "tried again every second.")
                 .arg(QFile::decodeName(notes.fileName().c_str()),
                      QString::fromLocal8Bit(std::strerror(notes.lastSave().reason))));
    }
}

bool NotesFileSync::editing() const
{
    // A modal dialog's event loop runs the tick, and its caller may still reach the notes.
    if (m_editors.count() > 0 || m_ctx.run.modalDialogs > 0) {
        return true;
    }
    const auto& entries = m_stickers.entries();
    return std::any_of(entries.begin(), entries.end(),
                       [](const auto& entry) { return entry->window->quickEditing; });
}

void NotesFileSync::reload()
{
    // The stickers point into the notes the reload replaces; the due ones come back afterwards.
    std::vector<std::int32_t> ids;
    for (const auto& entry : m_stickers.entries()) {
        if (entry->window->stored != nullptr) {
            ids.push_back(entry->window->stored->note.id);
        }
    }
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        m_stickers.closeStickerById(*it);
    }
    m_stickers.removeClosed();
    if (m_ctx.notes.reload() != 0) {
        // Not a whole notes file: it is kept aside by the save, the running list stays.
        m_ctx.notes.dirty = true;
        m_ctx.notes.save();
    }
    m_commands.evaluateDueNotes();
    m_notesWindow.refresh();
}

void NotesFileSync::tellAboutKeptVersion()
{
    const std::string kept = m_ctx.notes.takeKeptAside();
    if (kept.empty()) {
        return;
    }
    tell(QStringLiteral(
             "Another program changed %1 while this one had unsaved changes.\n\nThe notes shown here "
             "were saved; the other version is kept as %2.")
             .arg(QFile::decodeName(m_ctx.notes.fileName().c_str()), QFile::decodeName(kept.c_str())));
}

void NotesFileSync::tell(const QString& text)
{
    if (m_message == nullptr) {
        m_message = new QMessageBox(QMessageBox::Warning,
                                    langText(m_ctx.language, m_ctx.language.captions(Caption::ProgramTitle)),
                                    text, QMessageBox::Ok);
        m_message->setAttribute(Qt::WA_DeleteOnClose);
        m_message->setModal(false);
        m_message->setAccessibleName(QStringLiteral("Notes file message"));
    } else {
        m_message->setText(text);
    }
    m_message->show();
    m_message->raise();
}
