// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramContext.h"
#include "TestSupport.h"
#include "settings/Settings.h"
#include "sticker/NoteWindow.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

// Another program's notes.lst as the running program takes it in, through its tick.

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SyncDesk : TestProgram
{
    explicit SyncDesk(std::vector<Note> notes)
    {
        writeNotes(std::move(notes));
        started = start();
        // Closing a note that cannot come due again would ask first.
        program->context().settings.warnOnDelete = false;
    }
    NoteList& notes() const { return program->context().notes; }
    // Writes the way sync tools do: beside the file, then renamed over it.
    void replaceNotesFile(const std::vector<std::uint8_t>& bytes) const
    {
        const std::string incoming = notesFile() + ".incoming";
        std::ofstream(incoming, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::rename(incoming.c_str(), notesFile().c_str());
    }
    std::vector<std::uint8_t> fileWith(std::vector<Note> notes) const
    {
        NoteList list(notesFile() + ".made", {}, testWorkArea, 0.0);
        for (Note& n : notes) {
            list.addNote(n, 0);
        }
        return list.serialize();
    }
    // Another machine's version of the running notes: notes.lst as it is, changed by `change`.
    std::vector<std::uint8_t> fileFrom(const std::function<void(NoteList&)>& change) const
    {
        const std::string copy = notesFile() + ".other";
        std::filesystem::copy_file(notesFile(), copy, std::filesystem::copy_options::overwrite_existing);
        NoteList list(copy, {}, testWorkArea, 0.0);
        list.load();
        change(list);
        std::filesystem::remove(copy);
        return list.serialize();
    }
    NoteWindow* stickerOf(const std::string& header) const
    {
        for (const auto& entry : program->stickers().entries()) {
            if (entry->window->stored != nullptr && entry->window->stored->note().header.str() == header) {
                return entry->window.get();
            }
        }
        return nullptr;
    }
    bool started = false;
};

} // namespace

TEST(NotesFileSync, WhatDidNotChangeKeepsItsStickerAndStatus)
{
    SyncDesk desk(
        {stickerNote("stays", 50, 50), stickerNote("closed", 400, 50), stickerNote("edited", 50, 400)});
    ASSERT_TRUE(desk.started);
    NoteWindow* stays = desk.stickerOf("stays");
    ASSERT_NE(stays, nullptr);
    desk.stickerOf("closed")->closeSticker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.stickerOf("closed") == nullptr; }, 3000));
    const NoteWindow* edited = desk.stickerOf("edited");

    // Rewritten unchanged, as sync tools do: nothing happens.
    desk.replaceNotesFile(fileBytes(desk.notesFile()));
    QTest::qWait(ticksToReload);
    EXPECT_EQ(desk.notes().fileStamp(), fileStampOf(desk.notesFile()));
    EXPECT_EQ(desk.stickerOf("stays"), stays);
    EXPECT_EQ(desk.stickerOf("closed"), nullptr);
    EXPECT_EQ(desk.notes().find(2)->dismissed, 1);

    // One note changed and a new one: only the changed note's sticker goes, and it comes back as
    // the new note does, both due.
    desk.replaceNotesFile(desk.fileFrom([](NoteList& list) {
        list.at(2).changeNote().header.assign("edited elsewhere");
        Note fresh = stickerNote("new", 700, 400);
        list.addNote(fresh, 0);
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.notes().count() == 4; }, 5000));
    EXPECT_EQ(desk.stickerOf("stays"), stays);
    EXPECT_EQ(stays->note.id, 1);
    EXPECT_EQ(desk.stickerOf("closed"), nullptr);
    EXPECT_EQ(desk.notes().find(2)->dismissed, 1);
    EXPECT_EQ(desk.stickerOf("edited"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desk.stickerOf("edited elsewhere") != nullptr; }, 3000));
    EXPECT_NE(desk.stickerOf("edited elsewhere"), edited);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desk.stickerOf("new") != nullptr; }, 3000));
}

// A sync tool that replaces notes.lst just as a note is saved puts back a version from before the
// save: the new note stays, and is written for the other side.
TEST(NotesFileSync, AnOlderVersionOverANewNoteKeepsTheNote)
{
    SyncDesk desk({stickerNote("shared", 50, 50)});
    ASSERT_TRUE(desk.started);
    Note mine = stickerNote("mine", 400, 50);
    desk.notes().addNote(mine, 0);
    ASSERT_EQ(desk.notes().save(), 0);
    const auto saved = std::filesystem::last_write_time(desk.notesFile());

    desk.replaceNotesFile(desk.fileWith({stickerNote("theirs", 700, 50)}));
    std::filesystem::last_write_time(desk.notesFile(), saved - std::chrono::seconds(2));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return desk.notes().count() == 2 && desk.notes().at(0).note().header.str() == "theirs"; },
        5000));
    EXPECT_EQ(desk.notes().at(1).note().header.str(), "mine");
    EXPECT_FALSE(desk.notes().dirty);
    NoteList onDisk(desk.notesFile(), {}, testWorkArea, 0.0);
    ASSERT_EQ(onDisk.load(), 0);
    ASSERT_EQ(onDisk.count(), 2u);
    EXPECT_EQ(onDisk.at(1).note().header.str(), "mine");
}

// Another machine deleted every note (or a new machine's first empty file won the sync): the notes
// go here too, which is never undone by a merge, and the list is first kept as a copy for the user.
TEST(NotesFileSync, AFileThatEmptiesTheListKeepsTheListAsACopyForTheUserFirst)
{
    SyncDesk desk({stickerNote("mine", 50, 50)});
    ASSERT_TRUE(desk.started);
    const std::vector<std::uint8_t> mine = fileBytes(desk.notesFile());

    desk.replaceNotesFile(NoteList::fileHeader());
    QMessageBox* told = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->accessibleName() == "Notes file message" && w->isVisible()) {
                    told = qobject_cast<QMessageBox*>(w);
                }
            }
            return told != nullptr;
        },
        5000));
    std::string kept;
    for (const auto& entry : std::filesystem::directory_iterator(desk.paths.dataDir.toStdString())) {
        if (entry.path().filename().string().starts_with("notes.lst.kept-")) {
            kept = entry.path().string();
        }
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(told->text().contains(QString::fromStdString(kept))) << told->text().toStdString();
    NoteList copy(kept, {}, testWorkArea, 0.0);
    ASSERT_EQ(copy.load(), 0);
    ASSERT_EQ(copy.count(), 1u);
    EXPECT_EQ(copy.at(0).note().header.str(), "mine");
    QTest::qWait(ticksToReload);
    EXPECT_EQ(desk.notes().count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(kept));
    // The last good version stayed in the backup meanwhile.
    EXPECT_EQ(fileBytes(desk.notesFile() + ".bak").size(), mine.size());
}

// Sync tools keep the losing version of two machines' changes beside the file; its notes the list
// lacks come in, once, when nothing is being edited.
TEST(NotesFileSync, ConflictCopiesAreMergedOnceWhenNothingIsEdited)
{
    SyncDesk desk({stickerNote("shared", 50, 50)});
    ASSERT_TRUE(desk.started);
    desk.sticker(0).startQuickEdit();
    const std::string folder = desk.paths.dataDir.toStdString();
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    const auto adding = [](const char* header) {
        return [header](NoteList& list) {
            Note n = stickerNote(header, 400, 50);
            list.addNote(n, 0);
        };
    };
    write("notes.sync-conflict-20261213-084501-ABCDEFG.lst", desk.fileFrom(adding("from A")));
    write("notes (conflicted copy 2026-12-13 084502).lst", desk.fileFrom(adding("from B")));
    std::vector<std::uint8_t> damaged = desk.fileWith({stickerNote("cut", 400, 400)});
    damaged.resize(damaged.size() - 10);
    write("notes (Anna's conflicted copy 2026-12-13).lst", damaged);

    QTest::qWait(ticksToReload);
    EXPECT_EQ(desk.notes().count(), 1u); // quick edit open: the merge waits
    pressKey(desk.sticker(0).findChild<QPlainTextEdit*>("QuickEditBox"), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.notes().count() == 3; }, 5000));
    // In the order of the copies' names.
    EXPECT_EQ(desk.notes().at(1).note().header.str(), "from B");
    EXPECT_EQ(desk.notes().at(2).note().header.str(), "from A");
    EXPECT_TRUE(std::filesystem::exists(folder + "notes.sync-conflict-20261213-084501-ABCDEFG.lst.merged"));
    EXPECT_TRUE(std::filesystem::exists(folder + "notes (conflicted copy 2026-12-13 084502).lst.merged"));
    // The cut copy is set aside once, and not read again.
    EXPECT_TRUE(std::filesystem::exists(folder + "notes (Anna's conflicted copy 2026-12-13).lst.unreadable"));
    EXPECT_EQ(desk.reload().count(), 3u);
    QMessageBox* told = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->accessibleName() == "Notes file message" && w->isVisible()) {
            told = qobject_cast<QMessageBox*>(w);
        }
    }
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->text().contains("2 notes from other versions of the notes file were added or updated."))
        << told->text().toStdString();
    EXPECT_TRUE(told->text().contains("could not be read")) << told->text().toStdString();
    QTest::qWait(ticksToReload);
    EXPECT_EQ(desk.notes().count(), 3u);
}

// Another computer of a sync set can put a symbolic link where conflict copies or the backup go,
// naming any file of this one: nothing is merged, moved or written through it, and the user is
// told about each link once.
TEST(NotesFileSync, LinksNamedLikeConflictCopiesOrTheBackupAreLeftAloneAndToldOnce)
{
    SyncDesk desk({stickerNote("shared", 50, 50)});
    ASSERT_TRUE(desk.started);
    const std::string folder = desk.paths.dataDir.toStdString();
    QTemporaryDir outsideDir;
    const std::string outside = outsideDir.path().toStdString();
    const std::vector<std::uint8_t> secret = desk.fileWith({stickerNote("secret", 400, 50)});
    std::ofstream(outside + "/secret.lst", std::ios::binary)
        .write(reinterpret_cast<const char*>(secret.data()), static_cast<std::streamsize>(secret.size()));
    const FileStamp secretStamp = fileStampOf(outside + "/secret.lst");
    const std::pair<std::string, std::string> links[] = {
        {"notes.sync-conflict-20261213-084501-ABCDEFG.lst", desk.notesFile()},
        {"notes (conflicted copy 2026-12-13 084502).lst", outside + "/secret.lst"},
        {"notes (Anna's conflicted copy 2026-12-13).lst", outside + "/missing.lst"},
        {"notes.lst.conflict-2026-12-13-084501", outside},
        {"notes.lst.bak", outside + "/secret.lst"},
    };
    for (const auto& [name, target] : links) {
        std::filesystem::remove(folder + name);
        std::filesystem::create_symlink(target, folder + name);
    }

    QMessageBox* told = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->accessibleName() == "Notes file message" && w->isVisible()) {
                    told = qobject_cast<QMessageBox*>(w);
                }
            }
            return told != nullptr;
        },
        5000));
    // Saves go on without a backup meanwhile.
    Note mine = stickerNote("mine", 400, 400);
    desk.notes().addNote(mine, 0);
    ASSERT_EQ(desk.notes().save(), 0);
    const std::vector<std::uint8_t> saved = fileBytes(desk.notesFile());
    QTest::qWait(ticksToReload);

    EXPECT_EQ(desk.notes().count(), 2u);
    EXPECT_FALSE(std::filesystem::is_symlink(desk.notesFile()));
    EXPECT_EQ(fileBytes(desk.notesFile()), saved);
    for (const auto& [name, target] : links) {
        ASSERT_TRUE(std::filesystem::is_symlink(folder + name)) << name;
        EXPECT_EQ(std::filesystem::read_symlink(folder + name).string(), target) << name;
        EXPECT_FALSE(std::filesystem::exists(folder + name + ".merged")) << name;
        EXPECT_EQ(told->text().count(QString::fromStdString(folder + name)), 1) << told->text().toStdString();
    }
    EXPECT_EQ(fileBytes(outside + "/secret.lst"), secret);
    EXPECT_EQ(fileStampOf(outside + "/secret.lst"), secretStamp);
    EXPECT_FALSE(std::filesystem::exists(outside + "/missing.lst"));
    EXPECT_FALSE(told->text().contains("added to the list")) << told->text().toStdString();
}
