// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/OutsideChange.h"
#include "io/SaveFailureNotice.h"
#include "model/NoteList.h"
#include "settings/ProgramTexts.h"

#include <QPointer>
#include <QString>

#include <set>
#include <string>
#include <vector>

class NoteCommands;
class NoteEditors;
class NotesWindowOwner;
class QMessageBox;
class StickerList;
struct ProgramContext;

// Keeps the running note list and notes.lst in step: tells the user once when saves start to
// fail, takes in a notes.lst that another program (a sync tool, a restore) wrote while nothing
// here was unsaved, and saves the running list when both changed, the other version then kept
// beside it; merges the notes of sync tools' conflict copies into the list. The decisions are
// OutsideChangeWatch's, SaveFailureNotice's and NoteList's.
class NotesFileSync
{
public:
    NotesFileSync(ProgramContext& context, StickerList& stickers, NoteCommands& commands,
                  NoteEditors& editors, NotesWindowOwner& notesWindow);
    ~NotesFileSync();
    NotesFileSync(const NotesFileSync&) = delete;
    NotesFileSync& operator=(const NotesFileSync&) = delete;

    // Once a tick, after the tick's own save.
    void check();

private:
    // A note editor is open, or a sticker is in quick edit (typing a reload would throw away), or a
    // modal dialog is open.
    bool editing() const;
    // Merges notes.lst as another program left it into the running list.
    void reload();
    // Takes a merged version: closes the stickers of notes that change or go, saves what the
    // version read lacks, tells about conflict copies. Returns how many notes are new or changed.
    std::size_t take(NoteList::OtherVersion&& other);
    // Merges sync tools' conflict copies beside notes.lst (beside the file a link names), marks each
    // merged copy with a suffix, sets aside once a copy that cannot be read, and tells the user.
    void mergeConflictFiles();
    // Tells once a run about each symbolic link found where conflict copies or the backup go.
    void tellAboutLinks(const std::vector<std::string>& links);
    void tellAboutKeptVersion();
    // One message window at a time, which does not stop the tick; a newer message is added to the
    // text of one still open.
    // One of the program's own texts in the current language.
    QString say(ProgramText text) const;
    void tell(const QString& text);

    ProgramContext& m_ctx;
    StickerList& m_stickers;
    NoteCommands& m_commands;
    NoteEditors& m_editors;
    NotesWindowOwner& m_notesWindow;
    OutsideChangeWatch m_watch;
    SaveFailureNotice m_saveNotice;
    QPointer<QMessageBox> m_message;
    std::set<std::string> m_toldLinks;
};
