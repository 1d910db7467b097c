// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/NotesFileSync.h"

#include "LangText.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "dialogs/NoteEditors.h"
#include "dialogs/NotesWindowOwner.h"
#include "io/ConflictFiles.h"
#include "io/MoveAside.h"
#include "io/SafeSave.h"
#include "model/NoteList.h"
#include "model/NoteMerge.h"
#include "panel/NoteCommands.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"
#include "sticker/NoteWindow.h"
#include "sticker/StickerList.h"

#include <QFile>
#include <QMessageBox>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QStringList>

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
        if (editing()) {
            // The other version is kept aside by the save and merged from there once nothing is edited.
            notes.dirty = true;
            notes.save();
        } else {
            reload();
        }
        break;
    }
    mergeConflictFiles();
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
    NoteList& notes = m_ctx.notes;
    NoteList::OtherVersion other = notes.readOtherVersion();
    if (other.code != 0) {
        // Not a whole notes file: it is kept aside by the save (never as the backup), the running
        // list stays.
        notes.dirty = true;
        notes.save();
        return;
    }
    if (other.sameNotes && !other.needsSave) {
        // Rewritten unchanged (a sync tool does that): nothing for the user to see.
        notes.takeOtherVersion(std::move(other));
        return;
    }
    if (other.empty && !other.goneIds.empty()) {
        // Every note goes, as when another machine deleted them all, or when a new machine's first
        // empty file wins the sync: the running list is kept for the user first.
        const std::string kept = notes.saveKeptCopy();
        const QString keptName = kept.empty() ? say(ProgramText::CouldNotBeKept) : QFile::decodeName(kept.c_str());
        tell(say(ProgramText::FileEmptied).arg(QFile::decodeName(notes.fileName().c_str())) + QStringLiteral("\n\n") +
             say(ProgramText::NotesKeptAs).arg(keptName));
    }
    take(std::move(other));
}

std::size_t NotesFileSync::take(NoteList::OtherVersion&& other)
{
    NoteList& notes = m_ctx.notes;
    const std::size_t copies = other.conflictCopies;
    const auto changed = static_cast<std::size_t>(std::count(other.kept.begin(), other.kept.end(), -1));
    // Stickers of notes that changed or went point into entries the new list frees; the notes
    // that stay keep their stickers, status and countdowns.
    for (auto it = other.goneIds.rbegin(); it != other.goneIds.rend(); ++it) {
        m_stickers.closeStickerById(*it);
    }
    m_stickers.removeClosed();
    notes.takeOtherVersion(std::move(other));
    if (notes.dirty) {
        // The merge holds notes or changes of ours the version read lacks: the other side gets them.
        notes.save();
    }
    m_stickers.followRenumberedNotes();
    m_commands.evaluateDueNotes();
    m_notesWindow.refresh();
    if (copies > 0) {
        tell(say(ProgramText::ConflictCopyMade)
                 .arg(QString::fromLatin1(conflictCopyMark.data(),
                                          static_cast<qsizetype>(conflictCopyMark.size()))));
    }
    return changed;
}

void NotesFileSync::mergeConflictFiles()
{
    NoteList& notes = m_ctx.notes;
    // Only over the running list's own file, so that the save below keeps no other version aside.
    if (editing() || !(fileStampOf(notes.fileName()) == notes.fileStamp())) {
        return;
    }
    // A sync tool puts its copies beside the file itself, where a link leads.
    const NotesNeighbours beside = notesNeighbours(linkTarget(notes.fileName()));
    tellAboutLinks(beside.links);
    std::size_t total = 0;
    for (const std::string& path : beside.conflictFiles) {
        NoteList::OtherVersion other = notes.readConflictCopy(path);
        if (other.code != 0) {
            // Not whole: set aside once, so that it is not read again.
            const std::string aside = moveFileAside(path, unreadableSuffix, other.stamp);
            const QString asideName =
                aside.empty() ? say(ProgramText::CouldNotBeMoved) : QFile::decodeName(aside.c_str());
            tell(say(ProgramText::CopyUnreadable) + QLatin1Char('\n') + QFile::decodeName(path.c_str()) +
                 QStringLiteral("\n\n") + say(ProgramText::CopySetAside).arg(asideName));
            continue;
        }
        const FileStamp read = other.stamp;
        total += take(std::move(other));
        // The notes are safe in notes.lst before their file is marked as merged; a failed save
        // is retried by the tick, and the next merge of the file finds nothing more to take.
        if (notes.dirty) {
            break;
        }
        moveFileAside(path, mergedSuffix, read);
    }
    if (total == 0) {
        return;
    }
    tell(programText(m_ctx.language, ProgramText::NotesMerged, static_cast<long long>(total)).arg(total));
}

void NotesFileSync::tellAboutLinks(const std::vector<std::string>& links)
{
    QStringList fresh;
    for (const std::string& link : links) {
        if (m_toldLinks.insert(link).second) {
            fresh << QFile::decodeName(link.c_str());
        }
    }
    if (fresh.isEmpty()) {
        return;
    }
    tell(say(ProgramText::LinkLikeCopy) + QLatin1Char('\n') + fresh.join(QLatin1Char('\n')) +
         QStringLiteral("\n\n") + say(ProgramText::LinkLeftAlone));
}

void NotesFileSync::tellAboutKeptVersion()
{
    const std::string kept = m_ctx.notes.takeKeptAside();
    if (kept.empty()) {
        return;
    }
    tell(say(ProgramText::ChangedWhileUnsaved).arg(QFile::decodeName(m_ctx.notes.fileName().c_str())) +
         QStringLiteral("\n\n") + say(ProgramText::OtherVersionKeptAs).arg(QFile::decodeName(kept.c_str())));
}

QString NotesFileSync::say(ProgramText text) const
{
    return programText(m_ctx.language, text);
}

void NotesFileSync::tell(const QString& text)
{
    if (m_message == nullptr) {
        m_message = new PlainMessageBox(
            QMessageBox::Warning, langText(m_ctx.language, m_ctx.language.captions(Caption::ProgramTitle)),
            text, QMessageBox::Ok);
        m_message->setAttribute(Qt::WA_DeleteOnClose);
        m_message->setModal(false);
        // Above the panel, the notes window and stickers, which stay on top, as a modal one is.
        m_message->setWindowFlag(Qt::WindowStaysOnTopHint);
        m_message->setAccessibleName(say(ProgramText::NotesFileMessage));
    } else if (!m_message->text().contains(text)) {
        m_message->setText(m_message->text() + QStringLiteral("\n\n") + text);
    }
    m_message->show();
    m_message->raise();
}
