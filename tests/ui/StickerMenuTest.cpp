#include "PanelFakes.h"
#include "model/NoteList.h"
#include "panel/PanelMenus.h"
#include "panel/MainPanel.h"
#include "settings/Settings.h"
#include "sticker/FadeDriver.h"
#include "sticker/StickerList.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One sticker on the desktop, its menu ready to open for it.
struct OneSticker
{
    explicit OneSticker(const Note& note)
    {
        const QString root = dir.path() + '/';
        const ProgramPaths paths{
            root, root, root, root + "config/", root + "autostart/", root + "memvara-lite"};
        QDir().mkpath(paths.configDir);
        QFile(paths.configDir + "first-start-done").open(QIODevice::WriteOnly);
        NoteList file((root + "notes.lst").toStdString(), {}, {1024, 768}, 0.0);
        Note copy = note;
        file.addNote(copy, 0);
        file.save();
        form =
            std::make_unique<MainPanel>(paths, std::make_unique<FakeHotKeys>(), std::make_unique<NoAutoStart>(),
                                     std::make_unique<RecordingSounds>(played));
        form->startUp();
        form->menus().stickerNoteId = 1;
    }
    NoteWindow& sticker() { return *form->stickers().entries().at(0)->window; }
    QAction* item(const char* name) { return form->menus().PopupMenu2->findChild<QAction*>(name); }
    void prepare() { emit form->menus().PopupMenu2->aboutToShow(); }

    QTemporaryDir dir;
    std::vector<std::string> played;
    std::unique_ptr<MainPanel> form;
};

Note note(std::uint32_t back, std::uint32_t header, std::uint32_t text)
{
    Note n;
    n.header = "menu";
    n.left = 100;
    n.top = 100;
    n.width = 300;
    n.height = 200;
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
    EXPECT_TRUE(desk.form->menus().colorItems[1]->isChecked());
    EXPECT_FALSE(desk.form->menus().colorItems[8]->isChecked());
    // A note without alignment opens as centred header and left text, and keeps those values.
    EXPECT_TRUE(desk.item("Center1")->isChecked());
    EXPECT_TRUE(desk.item("AlignLeft2")->isChecked());
    EXPECT_EQ(desk.sticker().note.alarm.schedule.alignSet(), 1);
    EXPECT_TRUE(desk.item("Quickedit1")->isEnabled());
    EXPECT_EQ(desk.item("N5min1")->text(), "Default (15 min)");

    desk.sticker().startQuickEdit();
    desk.prepare();
    EXPECT_FALSE(desk.item("Quickedit1")->isEnabled());

    OneSticker other(note(1, 2, 3));
    other.prepare();
    EXPECT_TRUE(other.form->menus().colorItems[8]->isChecked()); // no named scheme: "Other"
}

TEST(StickerMenu, CommandsChangeTheStoredNoteAndGoneStickersIgnoreThem)
{
    OneSticker desk(note(1, 2, 3));
    desk.form->menus().colorItems[5]->trigger(); // White
    EXPECT_EQ(desk.sticker().note.backColor, 16777215u);
    desk.form->menus().skinItems[3]->trigger();
    desk.item("AlignRight2")->trigger();
    EXPECT_TRUE(desk.sticker().findChild<QObject*>("TextLabel") != nullptr);

    NoteList saved((desk.dir.path() + "/notes.lst").toStdString(), {}, {1024, 768}, 0.0);
    saved.load();
    const Schedule& s = saved.at(0).note.alarm.schedule;
    EXPECT_EQ(saved.at(0).note.backColor, 16777215u);
    EXPECT_EQ(s.useSkin(), 1);
    EXPECT_EQ(s.skinIndex(), 3);
    EXPECT_EQ(s.textAlign(), 3);

    desk.form->menus().stickerNoteId = 42; // the sticker of that note is gone
    desk.item("N10min1")->trigger();
    EXPECT_EQ(desk.sticker().stored->note.laterTicks, -1);
    desk.form->menus().stickerNoteId = 1;
    desk.item("N10min1")->trigger();
    EXPECT_EQ(desk.sticker().stored->note.laterTicks, 300);
}

TEST(Fade, AnIdleStickerFadesToTheLowerLevelAndTheMouseBringsItBack)
{
    OneSticker desk(note(1, 2, 3));
    Settings settings(desk.dir.path().toStdString() + "/", desk.dir.path().toStdString() + "/", {1000, 1000},
                   {1000, 1000});
    settings.alphaAvailable = true;
    QRecursiveMutex lock;
    FadeDriver fade(desk.form->stickers(), settings, lock);
    NoteWindow& sticker = desk.sticker();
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
    EXPECT_FALSE(settings.fadeRunning);

    desk.form->stickers().mouseOver(sticker);
    EXPECT_FLOAT_EQ(sticker.opacity, 255.0f);
    EXPECT_FALSE(sticker.faded);
}
