#include "PanelFakes.h"
#include "model/NoteList.h"
#include "panel/PanelActions.h"
#include "panel/MainPanel.h"
#include "sticker/StickerList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Note nowNote(const std::string& header)
{
    Note n;
    n.header = header;
    n.text = "body";
    n.left = 50;
    n.top = 50;
    n.width = 300;
    n.height = 200;
    n.onTop = 1;
    n.alarm.setKind(AlarmKind::Now);
    return n;
}

// The program started on a notes file holding `notes` (all of them due at once), without a
// configuration file so that warnings are on by default unless `config` says otherwise.
struct Desktop
{
    explicit Desktop(std::vector<Note> notes, const QByteArray& config = "[General]\r\nWarning=0\r\n")
    {
        const QString root = dir.path() + '/';
        const ProgramPaths paths{
            root, root, root, root + "config/", root + "autostart/", root + "memvara-lite"};
        QDir().mkpath(paths.configDir);
        QFile(paths.configDir + "first-start-done").open(QIODevice::WriteOnly);
        QFile cfg(root + "notes.cfg");
        cfg.open(QIODevice::WriteOnly);
        cfg.write(config);
        cfg.close();
        NoteList file((root + "notes.lst").toStdString(), {}, {1024, 768}, 0.0);
        for (Note& n : notes) {
            file.addNote(n, 0);
        }
        file.save();
        form =
            std::make_unique<MainPanel>(paths, std::make_unique<FakeHotKeys>(), std::make_unique<NoAutoStart>(),
                                     std::make_unique<RecordingSounds>(played));
        started = form->startUp();
    }

    NoteWindow& sticker(std::size_t i) { return *form->stickers().entries().at(i)->window; }
    NoteList reload()
    {
        NoteList notes((dir.path() + "/notes.lst").toStdString(), {}, {1024, 768}, 0.0);
        notes.load();
        return notes;
    }

    QTemporaryDir dir;
    std::vector<std::string> played;
    std::unique_ptr<MainPanel> form;
    bool started = false;
};

void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
}

} // namespace

TEST(Sticker, BadNotesStillComeUpAsUsableStickersInsideTheWorkArea)
{
    std::vector<Note> notes;
    Note huge = nowNote("");
    huge.width = 100000;
    huge.height = 100000;
    Note farAway = nowNote(std::string(300, 'h'));
    farAway.left = -50000;
    farAway.top = 90000;
    farAway.text = std::string(4096, 'x');
    Note badSkin = nowNote("skin");
    badSkin.alarm.schedule.setUseSkin(1);
    badSkin.alarm.schedule.setSkinIndex(77);
    Note tiny = nowNote("tiny");
    tiny.width = 3;
    tiny.height = 3;
    notes = {huge, farAway, badSkin, tiny};
    Desktop desk(notes);
    ASSERT_TRUE(desk.started);
    ASSERT_EQ(desk.form->stickers().entries().size(), 4u);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (std::size_t i = 0; i < 4; ++i) {
        const QRect g = desk.sticker(i).geometry();
        EXPECT_TRUE(area.contains(g.topLeft())) << i;
        EXPECT_LE(g.right(), area.width()) << i;
        EXPECT_LE(g.bottom(), area.height()) << i;
        EXPECT_GE(g.width(), 240) << i;
        EXPECT_GE(g.height(), 150) << i;
    }
    EXPECT_EQ(desk.sticker(2).note.alarm.schedule.skinIndex(), 0);
    EXPECT_EQ(desk.sticker(2).note.backColor, 13171450u); // the first skin's paper colour
}

TEST(Sticker, QuickEditStoresHeaderAndTextAndEscapeRestores)
{
    Desktop desk({nowNote("Old")});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    sticker.startQuickEdit();
    auto* box = sticker.findChild<QPlainTextEdit*>("QuickEditBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText(), "Old\nbody");

    box->setPlainText("Discarded\nchange");
    pressKey(box, Qt::Key_Escape);
    EXPECT_FALSE(sticker.quickEditing);
    EXPECT_EQ(sticker.findChild<QLabel*>("HeaderLabel")->text(), "Old");

    sticker.startQuickEdit();
    box->setPlainText("Shopping\nmilk\nbread\n");
    pressKey(box, Qt::Key_Return, Qt::ShiftModifier, "\r");
    EXPECT_FALSE(sticker.quickEditing);
    EXPECT_EQ(sticker.findChild<QLabel*>("HeaderLabel")->text(), "Shopping");
    const NoteList saved = desk.reload();
    EXPECT_EQ(saved.at(0).note.header.str(), "Shopping");
    EXPECT_EQ(saved.at(0).note.text.str(), "milk\r\nbread");
}

TEST(Sticker, OnlyALeftDoubleClickOnTheTextStartsQuickEdit)
{
    Desktop desk({nowNote("Head")});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    const QPointF onText = sticker.findChild<QLabel*>("TextLabel")->geometry().center();
    const auto doubleClick = [&](Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonDblClick, onText, sticker.mapToGlobal(onText), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(&sticker, &event);
    };
    // Two quick right clicks reach the sticker as a double click: they are menu clicks.
    doubleClick(Qt::RightButton);
    EXPECT_FALSE(sticker.quickEditing);
    doubleClick(Qt::LeftButton);
    EXPECT_TRUE(sticker.quickEditing);
}

TEST(Sticker, CloseDismissesAndDeleteRemovesAndRenumbers)
{
    Desktop desk({nowNote("first"), nowNote("second"), nowNote("third")});
    ASSERT_TRUE(desk.started);
    StickerList& stickers = desk.form->stickers();

    desk.sticker(0).deleteSticker();
    EXPECT_EQ(desk.sticker(0).closingState, NoteWindow::Deleted);
    EXPECT_EQ(desk.sticker(0).stored, nullptr);
    EXPECT_EQ(desk.sticker(2).note.id, 2); // the third note moved up
    EXPECT_TRUE(stickers.removeClosed());
    ASSERT_EQ(stickers.entries().size(), 2u);

    desk.sticker(0).closeSticker(); // warnings are off: a Now note is only dismissed
    EXPECT_EQ(desk.sticker(0).closingState, NoteWindow::Closed);
    EXPECT_EQ(desk.sticker(0).stored->dismissed, 1);
    EXPECT_TRUE(stickers.removeClosed());
    desk.form->saveIfDirty();
    const NoteList saved = desk.reload();
    ASSERT_EQ(saved.count(), 2u);
    EXPECT_EQ(saved.at(0).note.header.str(), "second");
}

TEST(Sticker, AVipStickerFlashesAndSoundsEveryStep)
{
    Note vip = nowNote("VIP");
    vip.vip = 1;
    vip.backColor = 0x111111;
    vip.headerColor = 0x222222;
    Desktop desk({vip});
    ASSERT_TRUE(desk.started);
    desk.played.clear();
    desk.form->stickers().flashVipStickers();
    EXPECT_EQ(desk.sticker(0).note.backColor, 0x222222u);
    desk.form->stickers().flashVipStickers();
    EXPECT_EQ(desk.sticker(0).note.backColor, 0x111111u);
    ASSERT_EQ(desk.played.size(), 2u);
    EXPECT_NE(desk.played[0].find("Sound/VIP.wav"), std::string::npos);

    desk.sticker(0).startQuickEdit();
    desk.form->stickers().flashVipStickers();
    EXPECT_EQ(desk.played.size(), 2u); // no flashing while the text is being edited
}

TEST(Sticker, TuckingParksTheStickerAtTheNearerEdge)
{
    Desktop desk({nowNote("tuck")});
    ASSERT_TRUE(desk.started);
    NoteWindow& sticker = desk.sticker(0);
    sticker.toggleTucked();
    EXPECT_EQ(sticker.geometry().left(), 10 - 300);
    EXPECT_EQ(desk.reload().at(0).note.tucked, 1);
    EXPECT_EQ(desk.reload().at(0).note.left, 50); // the stored place stays the untucked one
    sticker.untuck();
    EXPECT_EQ(sticker.geometry(), QRect(50, 50, 300, 200));
}

TEST(Sticker, ShowAllCancelsACountdownAndShowsTheNoteAgain)
{
    Desktop desk({nowNote("later")});
    ASSERT_TRUE(desk.started);
    desk.sticker(0).remindLater();
    NoteEntry* stored = desk.sticker(0).stored;
    EXPECT_EQ(stored->note.laterTicks, 900);
    EXPECT_FALSE(desk.sticker(0).isVisible());

    desk.form->actions().ShowAll->trigger();
    EXPECT_EQ(stored->note.laterTicks, -1);
    ASSERT_EQ(desk.form->stickers().entries().size(), 1u);
    EXPECT_TRUE(desk.sticker(0).isVisible());
    EXPECT_EQ(stored->shown, 1);
}

TEST(Sticker, HideAllTucksTheStickers)
{
    Desktop desk({nowNote("one"), nowNote("two")});
    ASSERT_TRUE(desk.started);
    desk.form->actions().HideAll->trigger();
    ASSERT_EQ(desk.form->stickers().entries().size(), 2u);
    EXPECT_EQ(desk.sticker(0).note.tucked, 1);
    EXPECT_EQ(desk.sticker(1).note.tucked, 1);
    EXPECT_EQ(desk.reload().at(1).note.tucked, 1);
}

TEST(Sticker, ClassicHideAllThenShowScheduledBringsBackOnlyDueNotes)
{
    Note daily = nowNote("daily");
    daily.alarm.setKind(AlarmKind::TimeOnly);
    daily.alarm.time = 0.0; // midnight: not due now
    Desktop desk({nowNote("now"), daily}, "[General]\r\nWarning=0\r\n[Others]\r\nClassic Hide All=1\r\n");
    ASSERT_TRUE(desk.started);
    desk.form->actions().ShowAll->trigger();
    ASSERT_EQ(desk.form->stickers().entries().size(), 2u);

    desk.form->actions().HideAll->trigger();
    EXPECT_TRUE(desk.form->stickers().entries().empty());

    desk.form->actions().Scheduled->trigger();
    ASSERT_EQ(desk.form->stickers().entries().size(), 1u);
    EXPECT_EQ(desk.sticker(0).note.header, "now");
}
