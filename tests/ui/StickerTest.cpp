// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "dialogs/NoteEditors.h"
#include "panel/PanelActions.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The program started on a notes file holding `notes` (all of them due at once), with warnings
// off unless `config` says otherwise.
struct Desktop : TestProgram
{
    // The configuration and the notes file are both written before start(), which reads them while
    // it starts up. The default configuration turns warnings off. Tests must check `started`
    // before calling sticker(i), because that indexes the program's sticker entries with at().
    explicit Desktop(std::vector<Note> notes, const QByteArray& config = "[General]\r\nWarning=0\r\n")
    {
        writeConfiguration(config);
        writeNotes(std::move(notes));
        started = start();
    }
    bool started = false;
};

} // namespace

// Four malformed notes are loaded: one 100000 pixels square, one far off-screen with a
// 300-character header and a 4096-character text, one asking for skin 77, and one of 3 x 3. Each
// sticker must come up with its top-left inside the 1024 x 768 area and be at least 240 x 150.
TEST(Sticker, BadNotesStillComeUpAsUsableStickersInsideTheWorkArea)
{
    std::vector<Note> notes;
    Note huge = stickerNote("");
    huge.width = 100000;
    huge.height = 100000;
    Note farAway = stickerNote(std::string(300, 'h'));
    farAway.left = -50000;
    farAway.top = 90000;
    farAway.text = std::string(4096, 'x');
    Note badSkin = stickerNote("skin");
    // Skins are turned on with an index that the check below expects to fall back to skin 0.
    badSkin.alarm.schedule.setUseSkin(1);
    badSkin.alarm.schedule.setSkinIndex(77);
    Note tiny = stickerNote("tiny");
    tiny.width = 3;
    tiny.height = 3;
    notes = {huge, farAway, badSkin, tiny};
    Desktop desk(notes);
    ASSERT_TRUE(desk.started);
    ASSERT_EQ(desk.program->stickers().entries().size(), 4u);

    // This is the same rectangle as testWorkArea, built from the tests' screen size.
    const QRect area(0, 0, testScreen.width, testScreen.height);
    for (std::size_t i = 0; i < 4; ++i) {
        const QRect g = desk.sticker(i).geometry();
        EXPECT_TRUE(area.contains(g.topLeft())) << i;
        // QRect::right() is left + width - 1. A sticker at x 724 with width 300 has right() 1023,
        // so it passes this bound of 1024.
        EXPECT_LE(g.right(), area.width()) << i;
        EXPECT_LE(g.bottom(), area.height()) << i;
        EXPECT_GE(g.width(), 240) << i;
        EXPECT_GE(g.height(), 150) << i;
    }
    EXPECT_EQ(desk.sticker(2).note.alarm.schedule.skinIndex(), 0);
    EXPECT_EQ(desk.sticker(2).note.backColor, 13171450u); // the first skin's paper colour
}

// The quick-edit box shows the header, a newline, then the text. Escape throws the edit away, and
// Shift+Return commits it to the header label, the window title and the notes file.
TEST(Sticker, QuickEditStoresHeaderAndTextAndEscapeRestores)
{
    Desktop desk({stickerNote("Old")});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    sticker.startQuickEdit();
    // The box is found by object name once, and the pointer is reused for the later edits, so the
    // same box must stay a child of the sticker.
    auto* box = sticker.findChild<QPlainTextEdit*>("QuickEditBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText(), "Old\nbody");

    box->setPlainText("Discarded\nchange");
    pressKey(box, Qt::Key_Escape);
    EXPECT_FALSE(sticker.quickEditing);
    EXPECT_EQ(sticker.findChild<QLabel*>("HeaderLabel")->text(), "Old");
    EXPECT_EQ(sticker.windowTitle(), QStringLiteral("Old \u2014 Memvara Lite"));

    sticker.startQuickEdit();
    box->setPlainText("Shopping\nmilk\nbread\n");
    // Shift+Return carries a carriage-return text, as a real key press would, and commits the
    // edit.
    pressKey(box, Qt::Key_Return, Qt::ShiftModifier, "\r");
    EXPECT_FALSE(sticker.quickEditing);
    EXPECT_EQ(sticker.findChild<QLabel*>("HeaderLabel")->text(), "Shopping");
    EXPECT_EQ(sticker.windowTitle(), QStringLiteral("Shopping \u2014 Memvara Lite"));
    // Without a header the title names the note by its first line.
    sticker.startQuickEdit();
    // An empty first line leaves the note without a header, so the title falls back to the first
    // line of the text, "milk".
    box->setPlainText("\nmilk\nbread");
    pressKey(box, Qt::Key_Return, Qt::ShiftModifier, "\r");
    EXPECT_EQ(sticker.windowTitle(), QStringLiteral("milk \u2014 Memvara Lite"));
    sticker.startQuickEdit();
    box->setPlainText("Shopping\nmilk\nbread\n");
    pressKey(box, Qt::Key_Return, Qt::ShiftModifier, "\r");
    // reload() reads notes.lst afresh from disk, so these checks cover the saved file rather than
    // the window's copy. The box's trailing newline is dropped, and its "\n" is stored as "\r\n".
    const NoteList saved = desk.reload();
    EXPECT_EQ(saved.at(0).note().header.str(), "Shopping");
    EXPECT_EQ(saved.at(0).note().text.str(), "milk\r\nbread");
}

TEST(Sticker, OnlyALeftDoubleClickOnTheTextStartsQuickEdit)
{
    Desktop desk({stickerNote("Head")});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    const QLabel* text = sticker.findChild<QLabel*>("TextLabel");
    // This is the text label's centre in the sticker's coordinates. The event goes to the sticker
    // itself, not to the label.
    const QPointF onText = text->mapTo(&sticker, text->rect().center());
    const auto doubleClick = [&](Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonDblClick, onText, sticker.mapToGlobal(onText), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(&sticker, &event);
    };
    // Two quick right clicks reach the sticker as a double click: they are menu clicks.
    doubleClick(Qt::RightButton);
    // A right-button double click must not start quick edit; only the left button does.
    EXPECT_FALSE(sticker.quickEditing);
    doubleClick(Qt::LeftButton);
    EXPECT_TRUE(sticker.quickEditing);
}

TEST(Sticker, ALongTextScrollsWithTheWheelAndFadesWhileMoreLiesBelow)
{
    Note longNote = stickerNote("Head");
    std::string text;
    for (int line = 1; line <= 60; ++line) {
        text += "line " + std::to_string(line) + "\r\n";
    }
    longNote.text = text;
    // The second note keeps the default one-line body at (400, 50), so its text fits without
    // scrolling.
    Desktop desk({longNote, stickerNote("Short", 400, 50)});
    ASSERT_TRUE(desk.started);
    // Each notch is a wheel delta of 120, and a negative count scrolls down. The event is sent to
    // the label's parent area. The returned label y drops below 0 once the text has scrolled.
    const auto scroll = [](NoteWindow& sticker, int notches) {
        QLabel* label = sticker.findChild<QLabel*>("TextLabel");
        QWidget* area = label->parentWidget();
        const QPointF at = area->rect().center();
        QWheelEvent wheel(at, area->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &wheel);
        return label->y();
    };
    // The fade counts as shown when any visible direct child of the text area is not a QLabel.
    const auto fadeShown = [](NoteWindow& sticker) {
        QWidget* area = sticker.findChild<QLabel*>("TextLabel")->parentWidget();
        for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QLabel*>(child) && !child->isHidden()) {
                return true;
            }
        }
        return false;
    };
    NoteWindow& sticker = desk.sticker(0);
    EXPECT_TRUE(fadeShown(sticker));
    EXPECT_LT(scroll(sticker, -1), 0);
    // Far down: the last line stands at the bottom and the fade goes; back up: the top again.
    scroll(sticker, -100);
    QLabel* label = sticker.findChild<QLabel*>("TextLabel");
    EXPECT_EQ(label->y() + label->height(), label->parentWidget()->height());
    EXPECT_FALSE(fadeShown(sticker));
    // Scrolling up by the same amount brings the label back to y 0, not above it.
    EXPECT_EQ(scroll(sticker, 100), 0);
    // A text that fits does not move.
    EXPECT_EQ(scroll(desk.sticker(1), -1), 0);
    EXPECT_FALSE(fadeShown(desk.sticker(1)));
}

TEST(Sticker, CloseDismissesAndDeleteRemovesAndRenumbers)
{
    Desktop desk({stickerNote("first"), stickerNote("second"), stickerNote("third")});
    ASSERT_TRUE(desk.started);
    StickerList& stickers = desk.program->stickers();

    // Deleting drops the stored entry and renumbers the rest. The window stays in entries() until
    // removeClosed(), so index 2 still reaches the third sticker here.
    desk.sticker(0).deleteSticker();
    EXPECT_EQ(desk.sticker(0).closingState, NoteWindow::Deleted);
    EXPECT_EQ(desk.sticker(0).stored, nullptr);
    EXPECT_EQ(desk.sticker(2).note.id, 2); // the third note moved up
    EXPECT_TRUE(stickers.removeClosed());
    ASSERT_EQ(stickers.entries().size(), 2u);

    // After removeClosed() index 0 is the "second" sticker. Closing it keeps its stored entry,
    // marked dismissed, so the saved file still holds two notes.
    desk.sticker(0).closeSticker(); // warnings are off: a Now note is only dismissed
    EXPECT_EQ(desk.sticker(0).closingState, NoteWindow::Closed);
    EXPECT_EQ(desk.sticker(0).stored->dismissed, 1);
    EXPECT_TRUE(stickers.removeClosed());
    desk.program->saveIfDirty();
    const NoteList saved = desk.reload();
    ASSERT_EQ(saved.count(), 2u);
    EXPECT_EQ(saved.at(0).note().header.str(), "second");
}

TEST(Sticker, AVipStickerFlashesAndSoundsEveryStep)
{
    Note vip = stickerNote("VIP");
    vip.vip = 1;
    vip.backColor = 0x111111;
    vip.headerColor = 0x222222;
    Desktop desk({vip});
    ASSERT_TRUE(desk.started);
    // Sounds recorded during start-up are cleared, so that only the flashing steps are counted.
    desk.sounds->played.clear();
    // Each call swaps the VIP sticker's paper colour with its header colour and plays the VIP
    // sound. Two calls give 0x222222 and then 0x111111 back again.
    desk.program->stickers().flashVipStickers();
    EXPECT_EQ(desk.sticker(0).note.backColor, 0x222222u);
    desk.program->stickers().flashVipStickers();
    EXPECT_EQ(desk.sticker(0).note.backColor, 0x111111u);
    ASSERT_EQ(desk.sounds->played.size(), 2u);
    EXPECT_NE(desk.sounds->played[0].find("Sound/VIP.wav"), std::string::npos);

    desk.sticker(0).startQuickEdit();
    desk.program->stickers().flashVipStickers();
    EXPECT_EQ(desk.sounds->played.size(), 2u); // no flashing while the text is being edited
}

TEST(Sticker, TuckingLeavesAStripAtTheNearerEdge)
{
    // The sticker sits at (50, 50) with size 300 x 200. Its left gap is 50 and its right gap is
    // 1024 - 350 = 674, so it tucks to the left edge at x 0 and keeps y 50.
    Desktop desk({stickerNote("tuck")});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    sticker.toggleTucked();
    EXPECT_EQ(sticker.geometry().topLeft(), QPoint(0, 50));
    EXPECT_EQ(sticker.width(), 10);
    EXPECT_FALSE(sticker.findChild<QToolButton*>(QStringLiteral("CloseButton"))->isVisible());
    EXPECT_EQ(desk.reload().at(0).note().tucked, 1);
    // While tucked, the file keeps the untucked left of 50, and untuck() restores the full 300 x
    // 200 rectangle.
    EXPECT_EQ(desk.reload().at(0).note().left, 50); // the stored place stays the untucked one
    sticker.untuck();
    EXPECT_EQ(sticker.geometry(), QRect(50, 50, 300, 200));
}

TEST(Sticker, ShowAllCancelsACountdownAndShowsTheNoteAgain)
{
    Desktop desk({stickerNote("later")});
    ASSERT_TRUE(desk.started);
    // remindLater() hides the sticker and starts a countdown in its stored entry.
    desk.sticker(0).remindLater();
    // The entry pointer is kept so that the same entry can be checked after Show All.
    NoteEntry* stored = desk.sticker(0).stored;
    EXPECT_EQ(stored->note().laterTicks, 900);
    EXPECT_FALSE(desk.sticker(0).isVisible());

    // Show All cancels the countdown (laterTicks -1), shows the window again and marks the entry
    // as shown.
    desk.program->actions().showAll->trigger();
    EXPECT_EQ(stored->note().laterTicks, -1);
    ASSERT_EQ(desk.program->stickers().entries().size(), 1u);
    EXPECT_TRUE(desk.sticker(0).isVisible());
    EXPECT_EQ(stored->shown, 1);
}

TEST(Sticker, HideAllTucksTheStickers)
{
    Desktop desk({stickerNote("one"), stickerNote("two")});
    ASSERT_TRUE(desk.started);
    // Without Classic Hide All, Hide All tucks every sticker and keeps it in the list, and the
    // tucked flag reaches the file.
    desk.program->actions().hideAll->trigger();
    ASSERT_EQ(desk.program->stickers().entries().size(), 2u);
    EXPECT_EQ(desk.sticker(0).note.tucked, 1);
    EXPECT_EQ(desk.sticker(1).note.tucked, 1);
    EXPECT_EQ(desk.reload().at(1).note().tucked, 1);
}

TEST(Sticker, ClassicHideAllThenShowScheduledBringsBackOnlyDueNotes)
{
    Note daily = stickerNote("daily");
    daily.alarm.setKind(AlarmKind::TimeOnly);
    // A daily alarm at midnight is not due at the clock's 13:00, so only Show All brings this note
    // up.
    daily.alarm.time = 0.0; // midnight: not due now
    Desktop desk({stickerNote("now"), daily}, "[General]\r\nWarning=0\r\n[Others]\r\nClassic Hide All=1\r\n");
    ASSERT_TRUE(desk.started);
    desk.program->actions().showAll->trigger();
    ASSERT_EQ(desk.program->stickers().entries().size(), 2u);

    // With "Classic Hide All=1", Hide All removes every sticker instead of tucking it.
    desk.program->actions().hideAll->trigger();
    EXPECT_TRUE(desk.program->stickers().entries().empty());

    // Show Scheduled brings back only the note due now, not the midnight one.
    desk.program->actions().showScheduled->trigger();
    ASSERT_EQ(desk.program->stickers().entries().size(), 1u);
    EXPECT_EQ(desk.sticker(0).note.header, "now");
}

TEST(Sticker, TheEditButtonOpensOneEditorThatClosesWhenTheStickerGoes)
{
    Desktop desk({stickerNote("edit")});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    NoteEntry* node = sticker.stored;
    // A second openEditor() call must not open another editor. While editing, the sticker is
    // hidden and its entry is flagged.
    sticker.openEditor();
    sticker.openEditor();
    EXPECT_EQ(desk.program->editors().count(), 1u);
    EXPECT_FALSE(sticker.isVisible());
    EXPECT_EQ(node->editing, 1);

    desk.program->stickers().closeStickerById(node->note().id);
    // Flushing the deferred deletions is needed before the count drops to 0, since the editor is
    // counted until the posted delete runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(desk.program->editors().count(), 0u);
}

// For a skinned sticker with the modification date shown, the date label is 14 pixels narrower
// than the sticker. The grabbed image must show one plain colour in the column 6 pixels from the
// right and the row 5 pixels from the bottom, with the pattern reaching just inside that band.
TEST(Sticker, ASkinnedPatternLeavesAPlainBandAtTheRightAndBottomAndTheDateLineIsNarrower)
{
    Note skinned = stickerNote("skinned");
    skinned.alarm.schedule.setUseSkin(1);
    skinned.alarm.schedule.setShowModDate(1);
    Desktop desk({skinned});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    const int w = sticker.width();
    const int h = sticker.height();
    EXPECT_EQ(sticker.findChild<QLabel*>(QStringLiteral("DateLabel"))->width(), w - 14);

    const QImage image = sticker.grab().toImage();
    // The paper colour is sampled in the right band at mid-height. The loops then compare every
    // pixel of that column from y 30 to h - 9, and of the bottom row from x 10 to w - 11.
    const QRgb paper = image.pixel(w - 6, h / 2);
    for (int y = 30; y < h - 8; ++y) {
        ASSERT_EQ(image.pixel(w - 6, y), paper) << y;
    }
    for (int x = 10; x < w - 10; ++x) {
        ASSERT_EQ(image.pixel(x, h - 5), paper) << x;
    }
    bool patterned = false;
    // This scans x from w - 30 to w - 9 and y from 40 to h - 41, and stops at the first pixel that
    // differs from the paper colour.
    for (int y = 40; y < h - 40 && !patterned; ++y) {
        for (int x = w - 30; x < w - 8 && !patterned; ++x) {
            patterned = image.pixel(x, y) != paper;
        }
    }
    EXPECT_TRUE(patterned) << "no pattern up to the plain band";
}

TEST(Sticker, ANoteStoredTuckedComesUpAsItsButtonRowAndUntucksToItsStoredSize)
{
    Note tucked = stickerNote("tucked");
    tucked.tucked = 1;
    Desktop desk({tucked});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    // A note stored tucked opens as a 10-pixel strip at the left edge, taller than 10 but shorter
    // than 60. Untucking gives back its stored 300 x 200 and clears the flag in the file.
    EXPECT_EQ(sticker.geometry().topLeft(), QPoint(0, 50));
    EXPECT_EQ(sticker.width(), 10);
    EXPECT_GT(sticker.height(), 10);
    EXPECT_LT(sticker.height(), 60);

    sticker.untuck();
    EXPECT_EQ(sticker.geometry(), QRect(50, 50, 300, 200));
    const NoteRecord stored = desk.reload().at(0).note();
    EXPECT_EQ(stored.tucked, 0);
    EXPECT_EQ(QSize(stored.width, stored.height), QSize(300, 200));
}
