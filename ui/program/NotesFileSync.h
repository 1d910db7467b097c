// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/OutsideChange.h"
#include "io/SaveFailureNotice.h"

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
    void reload();
    // Adds the notes of sync tools' conflict copies beside notes.lst that the list lacks, marks
    // each merged copy with a suffix, and tells the user once how many notes came in.
    void mergeConflictFiles();
    // Tells once a run about each symbolic link found where conflict copies or the backup go.
    void tellAboutLinks(const std::vector<std::string>& links);
    void tellAboutKeptVersion();
    // One message window at a time, which does not stop the tick; a newer message is added to the
    // text of one still open.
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
