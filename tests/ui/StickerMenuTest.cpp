// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/StickerMenu.h"
#include "TestSupport.h"
#include "dialogs/NoteEditors.h"
#include "settings/Settings.h"
#include "sticker/FadeDriver.h"

#include <QCursor>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// One sticker on the desktop, its menu ready to open for it.
struct OneSticker : TestProgram
{
    explicit OneSticker(const Note& note)
    {
        writeNotes({note});
        start();
        menu().setNoteId(1);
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
    const Schedule& s = saved.at(0).note.alarm.schedule;
    EXPECT_EQ(saved.at(0).note.backColor, 16777215u);
    EXPECT_EQ(s.useSkin(), 1);
    EXPECT_EQ(s.skinIndex(), 3);
    EXPECT_EQ(s.textAlign(), 3);

    desk.menu().setNoteId(42); // the sticker of that note is gone
    desk.menu().remind5Minutes->trigger();
    EXPECT_EQ(desk.sticker(0).stored->note.laterTicks, -1);
    desk.menu().setNoteId(1);
    desk.menu().remind5Minutes->trigger();
    EXPECT_EQ(desk.sticker(0).stored->note.laterTicks, 300);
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
