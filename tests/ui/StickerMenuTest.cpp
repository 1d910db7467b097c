// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/StickerMenu.h"
#include "TestSupport.h"
#include "dialogs/NoteEditors.h"
#include "settings/Settings.h"
#include "sticker/FadeDriver.h"

#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// One sticker on the desktop, its menu ready to open for it.
struct OneSticker : TestProgram
{
    explicit OneSticker(const Note& note)
    {
        writeNotes({note});
        start();
        menu().setNote(noteKey(program->context().notes.at(0)));
    }
    StickerMenu& menu() const { return program->stickerMenu(); }
    void prepare() const { emit menu().menu->aboutToShow(); }
};

Note note(std::uint32_t back, std::uint32_t header, std::uint32_t text)
{
    Note n = stickerNote("menu", 100, 100);
    n.backColor = back;
    n.headerColor = header;
    n.textColor = text;
    return n;
}

} // namespace

TEST(StickerMenu, PreparingMarksTheNotesSchemeAlignmentAndEditState)
{
    OneSticker desk(note(16768185, 13583632, 0)); // exactly "Blue"
    desk.prepare();
    EXPECT_TRUE(desk.menu().colorItems[1]->isChecked());
    EXPECT_FALSE(desk.menu().colorItems[8]->isChecked());
    // A note without alignment opens as centred header and left text, and keeps those values.
    EXPECT_TRUE(desk.menu().headerAlign[1]->isChecked());
    EXPECT_TRUE(desk.menu().textAlign[0]->isChecked());
    EXPECT_EQ(desk.sticker(0).note.alarm.schedule.alignSet(), 1);
    EXPECT_TRUE(desk.menu().quickEdit->isEnabled());
    EXPECT_EQ(desk.menu().remindDefault->text(), "Default (15 min)");

    desk.sticker(0).startQuickEdit();
    desk.prepare();
    EXPECT_FALSE(desk.menu().quickEdit->isEnabled());

    OneSticker other(note(1, 2, 3));
    other.prepare();
    EXPECT_TRUE(other.menu().colorItems[8]->isChecked()); // no named scheme: "Other"
}

TEST(StickerMenu, CommandsChangeTheStoredNoteAndGoneStickersIgnoreThem)
{
    OneSticker desk(note(1, 2, 3));
    desk.menu().colorItems[5]->trigger(); // White
    EXPECT_EQ(desk.sticker(0).note.backColor, 16777215u);
    desk.menu().skinItems[3]->trigger();
    desk.menu().textAlign[2]->trigger();
    EXPECT_TRUE(desk.sticker(0).findChild<QObject*>("TextLabel") != nullptr);

    const NoteList saved = desk.reload();
    const Schedule& s = saved.at(0).note().alarm.schedule;
    EXPECT_EQ(saved.at(0).note().backColor, 16777215u);
    EXPECT_EQ(s.useSkin(), 1);
    EXPECT_EQ(s.skinIndex(), 3);
    EXPECT_EQ(s.textAlign(), 3);

    desk.menu().setNote({"0123456789abcdef0123456789abcdef", nullptr}); // no note has this identity
    desk.menu().remind5Minutes->trigger();
    EXPECT_EQ(desk.sticker(0).stored->note().laterTicks, -1);
    desk.menu().setNote(noteKey(*desk.sticker(0).stored));
    desk.menu().remind5Minutes->trigger();
    EXPECT_EQ(desk.sticker(0).stored->note().laterTicks, 300);
}

TEST(StickerMenu, AnItemPickedAfterAReloadRenumberedTheNotesActsOnTheMenusNote)
{
    TestProgram desk;
    desk.writeNotes({stickerNote("A", 50, 50), stickerNote("B", 400, 50), stickerNote("C", 50, 400)});
    ASSERT_TRUE(desk.start());
    desk.program->context().settings.warnOnDelete = false;
    StickerMenu& menu = desk.program->stickerMenu();
    menu.setNote(desk.sticker(1).key()); // opened on B, the second note
    // Another machine deleted A: B and C move up a number while the menu is open.
    desk.replaceNotesFile([](NoteList& theirs) { theirs.deleteNote(1); });
    QTest::qWait(ticksToReload);
    ASSERT_EQ(desk.headers(), (std::vector<std::string>{"B", "C"}));

    menu.colorItems[5]->trigger(); // White
    const NoteList& notes = desk.program->context().notes;
    EXPECT_EQ(notes.at(0).note().backColor, 16777215u);
    EXPECT_NE(notes.at(1).note().backColor, 16777215u);
    menu.deleteNote->trigger();
    EXPECT_EQ(desk.headers(), (std::vector<std::string>{"C"}));
}

TEST(StickerMenu, EditNoteOpensTheEditorAsTheStickersEditButtonDoes)
{
    OneSticker desk(note(1, 2, 3));
    desk.menu().editNote->trigger();
    EXPECT_EQ(desk.program->editors().count(), 1u);
    EXPECT_FALSE(desk.sticker(0).isVisible());
    EXPECT_EQ(desk.sticker(0).stored->editing, 1);
    desk.menu().editNote->trigger(); // the note is in its editor already
    EXPECT_EQ(desk.program->editors().count(), 1u);
}

TEST(Fade, AnIdleStickerFadesToTheLowerLevelAndTheMouseBringsItBack)
{
    OneSticker desk(note(1, 2, 3));
    Settings settings(desk.dir.path().toStdString() + "/", desk.dir.path().toStdString() + "/", {1000, 1000},
                      {{0, 0, 1000, 1000}});
    settings.alphaAvailable = true;
    QRecursiveMutex lock;
    FadeDriver fade(desk.program->stickers(), settings, lock);
    NoteWindow& sticker = desk.sticker(0);
    QCursor::setPos(900, 900); // away from the sticker

    for (int tick = 1; tick < Settings::fadeDelayTicks; ++tick) {
        fade.schedule();
        EXPECT_FALSE(fade.passesRunning()) << tick;
    }
    fade.schedule(); // the third idle second starts the fade
    EXPECT_TRUE(fade.passesRunning());
    int passes = 0;
    while (fade.passesRunning() && passes < 1000) {
        fade.pass();
        ++passes;
    }
    EXPECT_FLOAT_EQ(sticker.opacity, 100.0f);
    EXPECT_TRUE(sticker.faded);
    EXPECT_EQ(passes, 42); // 155 levels in steps of 1.55 x 2 x 1.2 (a sticker of 6% of the screen)
    EXPECT_FALSE(fade.passesRunning());

    desk.program->stickers().mouseOver(sticker);
    EXPECT_FLOAT_EQ(sticker.opacity, 255.0f);
    EXPECT_FALSE(sticker.faded);
}

namespace {

// Answers the next modal dialog, which must be a T, once it is open.
template <typename T> void answerNext(std::function<void(T&)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

} // namespace

TEST(StickerMenu, ExportWritesUtf8LinesForTheUmaskAndStartsInItsOwnFolderAndPrintProposesTheHeader)
{
    // Stored in the ANSI code page, as most notes are.
    Note n = stickerNote("Caf\xe9", 100, 100);
    n.text = "Milch\r\nEier";
    OneSticker desk(n);
    QTemporaryDir elsewhere;
    QTemporaryDir out;
    // Another file dialog of the program was last in another folder.
    QFileDialog other(nullptr, QString(), elsewhere.path());
    answerNext<QFileDialog>([&](QFileDialog& d) {
        d.selectFile(elsewhere.filePath("x.wav"));
        static_cast<QDialog&>(d).accept();
    });
    other.exec();

    const mode_t before = ::umask(022);
    QString firstFolder;
    answerNext<QFileDialog>([&](QFileDialog& d) {
        firstFolder = d.directory().absolutePath();
        d.selectFile(out.filePath("list.txt"));
        static_cast<QDialog&>(d).accept();
    });
    desk.menu().exportText->trigger();
    ::umask(before);
    EXPECT_NE(firstFolder, QDir(elsewhere.path()).absolutePath());
    QFile file(out.filePath("list.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("Caf\xc3\xa9\nMilch\nEier\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\nMemvara Lite v 3.12\n")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_EQ(file.permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);

    // The next export starts where this one went, and so does printing to a file.
    QString secondFolder;
    answerNext<QFileDialog>([&](QFileDialog& d) {
        secondFolder = d.directory().absolutePath();
        d.reject();
    });
    desk.menu().exportText->trigger();
    EXPECT_EQ(secondFolder, QDir(out.path()).absolutePath());

    QStringList proposed;
    answerNext<QPrintDialog>([&](QPrintDialog& d) {
        for (const QLineEdit* edit : d.findChildren<QLineEdit*>()) {
            if (edit->text().endsWith(".pdf")) {
                proposed << edit->text();
            }
        }
        d.reject();
    });
    desk.menu().print->trigger();
    EXPECT_EQ(proposed, QStringList{QDir(out.path()).filePath("Caf\u00e9.pdf")});
}
