// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/NoteEditors.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// A second monitor of 1280 x 1024 right of the 1024 x 768 primary: it ends at x = 2304.
const ScreenRect secondMonitor{1024, 0, 1280, 1024};

// The program on both monitors, started on a notes file holding `notes`; restart() starts it again
// on what it stored.
struct TwoMonitors : TestProgram
{
    explicit TwoMonitors(std::vector<Note> notes)
    {
        monitors = {testWorkArea, secondMonitor};
        writeConfiguration("[General]\r\nWarning=0\r\n");
        writeNotes(std::move(notes));
        started = start();
    }
    bool restart()
    {
        program.reset();
        return start();
    }
    bool started = false;
};

} // namespace

TEST(Monitors, AStickerOnTheSecondMonitorStaysThereAfterARestart)
{
    TwoMonitors desk({stickerNote("second", 1500, 300)});
    ASSERT_TRUE(desk.started);
    EXPECT_EQ(desk.sticker(0).geometry(), QRect(1500, 300, 300, 200));
    ASSERT_TRUE(desk.restart());
    EXPECT_EQ(desk.sticker(0).geometry(), QRect(1500, 300, 300, 200));
    EXPECT_EQ(desk.reload().at(0).note().left, 1500);
}

TEST(Monitors, AStickerOnNoMonitorComesUpInsideTheNearestOne)
{
    struct Case
    {
        const char* what;
        int left;
        int top;
        QRect shown;
    };
    const Case cases[] = {
        {"far to the right: the second monitor's right edge", 5000, 300, {2304 - 300 - 1, 300, 300, 200}},
        {"far below the second", 1500, 5000, {1500, 1024 - 200 - 1, 300, 200}},
        {"far to the left: the primary's left edge", -5000, 300, {0, 300, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoMonitors desk({stickerNote("stranded", c.left, c.top)});
        ASSERT_TRUE(desk.started);
        EXPECT_EQ(desk.sticker(0).geometry(), c.shown);
        const NoteRecord stored = desk.reload().at(0).note();
        EXPECT_EQ(QRect(stored.left, stored.top, stored.width, stored.height), c.shown);
    }
}

TEST(Monitors, TuckingOnTheSecondMonitorParksAtItsEdges)
{
    TwoMonitors desk({stickerNote("right", 1900, 300), stickerNote("left", 1100, 600)});
    ASSERT_TRUE(desk.started);
    desk.sticker(0).toggleTucked();
    desk.sticker(1).toggleTucked();
    EXPECT_EQ(desk.sticker(0).geometry().left(), 2304 - 10);
    EXPECT_EQ(desk.sticker(1).geometry().left(), 1024);

    // Tucked again after a restart, each at the edge of the monitor its untucked place is on.
    ASSERT_TRUE(desk.restart());
    EXPECT_EQ(desk.sticker(0).geometry().left(), 2304 - 10);
    EXPECT_EQ(desk.sticker(1).geometry().left(), 1024);
    desk.sticker(1).untuck();
    EXPECT_EQ(desk.sticker(1).geometry(), QRect(1100, 600, 300, 200));
}

TEST(Monitors, TheEditorsPositionMapShowsTheStickersMonitor)
{
    Note note = stickerNote("mapped", 1664, 512); // the second monitor's centre
    TwoMonitors desk({note});
    ASSERT_TRUE(desk.started);
    desk.sticker(0).openEditor();
    ASSERT_EQ(desk.program->editors().count(), 1u);
    NoteEditor* editor = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<NoteEditor*>(window)) {
            editor = found;
        }
    }
    ASSERT_NE(editor, nullptr);
    // 1280 x 1024 shrunk to 160 x 120: the corner at (80, 60), 300 x 200 as 37 x 23.
    EXPECT_EQ(rectOnMap(editor, note.backColor), QRect(80, 60, 37, 23));
}
