// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/RemindDialog.h"
#include "model/Note.h"
#include "model/NoteEntry.h"
#include "schedule/DateTime.h"
#include "settings/LanguageTables.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fixed "now" the dialog offers when no reminder is on; only whole seconds reach the time
// picker, so the 250 ms are dropped (14:30:45).
const double now = encodeDateTime({2024, 5, 17, 14, 30, 45, 250});

// Sets all three reminder fields together, so every case states on/off, date and time at once.
void setReminder(Schedule& s, std::uint8_t on, double date, double time)
{
    s.setRemindOn(on);
    s.setRemindDate(date);
    s.setRemindTime(time);
}

// A note due at a fixed time, with the same reminder on its copy and in the list.
struct Notes
{
    // Builds a note due 2024-06-01 09:00 with the given reminder; the defaults leave it off with
    // zero date and time.
    explicit Notes(std::uint8_t remindOn = 0, double date = 0.0, double time = 0.0)
    {
        copy.header = "Dentist";
        copy.alarm.setKind(AlarmKind::DateTime);
        copy.alarm.date = encodeDate(2024, 6, 1);
        copy.alarm.time = encodeTime(9, 0, 0);
        setReminder(copy.alarm.schedule, remindOn, date, time);
        // The list entry is filled after the reminder is set, so the copy and the stored note
        // start out equal and a later difference can only come from the dialog.
        stored.changeNote().store(copy);
    }
    Note copy;
    NoteEntry stored;
};

class RemindDialogTest : public ::testing::Test
{
protected:
    // The English texts expected in TextsHintsAndWindowState come from the built-in tables
    // installed here.
    RemindDialogTest() { language.installBuiltIn(); }

    // Looks a control up by object name; a missing one is reported with its name and null is
    // returned.
    template <class W> static W* child(const RemindDialog& dialog, const char* name)
    {
        W* w = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QCheckBox* box(const RemindDialog& d) { return child<QCheckBox>(d, "reminderOn"); }
    static QCalendarWidget* calendar(const RemindDialog& d) { return child<QCalendarWidget>(d, "calendar"); }
    static QTimeEdit* picker(const RemindDialog& d) { return child<QTimeEdit>(d, "time"); }
    // Returned as a plain widget since the tests only ask whether it is enabled.
    static QWidget* label(const RemindDialog& d) { return child<QLabel>(d, "label"); }

    LanguageTables language{"/nonexistent/"};
};

TEST_F(RemindDialogTest, OpensTickedWithTheReminderWhenItIsOnAndWithNowOtherwise)
{
    struct Case
    {
        std::uint8_t remindOn;
        QDate date;
        QTime time;
    };
    // Only 1 means on; whatever else the byte holds, the stored date and time are not offered.
    const Case cases[] = {
        {1, QDate(2025, 2, 3), QTime(7, 8, 9)},
        {0, QDate(2024, 5, 17), QTime(14, 30, 45)},
        {2, QDate(2024, 5, 17), QTime(14, 30, 45)},
    };
    // In every case the box opens ticked and the choice is enabled. For 0 and 2 the date and time
    // come from now, not from the stored 2025-02-03 07:08:09.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.remindOn));
        Notes notes(c.remindOn, encodeDate(2025, 2, 3), encodeTime(7, 8, 9));
        RemindDialog dialog(language, notes.copy, now);
        EXPECT_TRUE(box(dialog)->isChecked());
        EXPECT_EQ(calendar(dialog)->selectedDate(), c.date);
        EXPECT_EQ(picker(dialog)->time(), c.time);
        EXPECT_TRUE(label(dialog)->isEnabled());
        EXPECT_TRUE(calendar(dialog)->isEnabled());
        EXPECT_TRUE(picker(dialog)->isEnabled());
    }
}

TEST_F(RemindDialogTest, TheChoiceIsEnabledExactlyWhileTheBoxIsTicked)
{
    Notes notes;
    RemindDialog dialog(language, notes.copy, now);
    // The dialog opens ticked (see the case above), so the first click unticks it: the expected
    // states run false, true, false.
    for (bool ticked : {false, true, false}) {
        box(dialog)->click();
        EXPECT_EQ(box(dialog)->isChecked(), ticked);
        EXPECT_EQ(label(dialog)->isEnabled(), ticked);
        EXPECT_EQ(calendar(dialog)->isEnabled(), ticked);
        EXPECT_EQ(picker(dialog)->isEnabled(), ticked);
    }
}

// The stored note is the caller's to update, after the dialog: it may be gone by then.
TEST_F(RemindDialogTest, OkWritesTheReminderToTheCopyOnly)
{
    struct Case
    {
        std::uint8_t remindOn; // before
        bool tick;
    };
    // Turning the reminder on, keeping it on, and turning it off.
    const Case cases[] = {{0, true}, {1, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.remindOn) << c.tick);
        Notes notes(c.remindOn, encodeDate(2025, 2, 3), encodeTime(7, 8, 9));
        const NoteRecord storedBefore = notes.stored.note();
        const Alarm alarmBefore = notes.copy.alarm;
        RemindDialog dialog(language, notes.copy, now);
        // setChecked leaves an already matching box alone, so {1, true} passes through with no
        // toggle.
        box(dialog)->setChecked(c.tick);
        calendar(dialog)->setSelectedDate(QDate(2026, 12, 31));
        picker(dialog)->setTime(QTime(23, 59, 58));
        child<QPushButton>(dialog, "okButton")->click();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(notes.stored.note(), storedBefore);
        // One alarm is checked: the stored note is compared as a whole above.
        for (const Alarm* alarm : {&notes.copy.alarm}) {
            const Schedule& s = alarm->schedule;
            EXPECT_EQ(s.remindOn(), c.tick ? 1 : 0);
            if (c.tick) {
                const CivilDateTime date = decodeDateTime(s.remindDate());
                const CivilDateTime time = decodeDateTime(s.remindTime());
                EXPECT_EQ(date, (CivilDateTime{2026, 12, 31, 0, 0, 0, 0}));
                // Decoding the time on its own gives 1899-12-30 as its date, so remindTime must
                // hold only a time of day, with no date part.
                EXPECT_EQ(time, (CivilDateTime{1899, 12, 30, 23, 59, 58, 0}));
            }
            // The note's own alarm is not the reminder's business.
            EXPECT_EQ(alarm->kind(), alarmBefore.kind());
            EXPECT_EQ(alarm->date, alarmBefore.date);
            EXPECT_EQ(alarm->time, alarmBefore.time);
        }
    }
}

TEST_F(RemindDialogTest, CancelChangesNothing)
{
    // The click toggles the box whichever way it opened, and the date and time are changed too, so
    // Cancel has something to undo in both cases.
    for (std::uint8_t remindOn : {0, 1}) {
        Notes notes(remindOn, encodeDate(2025, 2, 3), encodeTime(7, 8, 9));
        const Note copyBefore = notes.copy;
        const NoteRecord storedBefore = notes.stored.note();
        RemindDialog dialog(language, notes.copy, now);
        box(dialog)->click();
        calendar(dialog)->setSelectedDate(QDate(2026, 12, 31));
        picker(dialog)->setTime(QTime(23, 59, 58));
        child<QPushButton>(dialog, "cancelButton")->click();

        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // The whole note is compared, which covers the header and the alarm as well as the
        // reminder.
        EXPECT_EQ(notes.copy, copyBefore);
        EXPECT_EQ(notes.stored.note(), storedBefore);
    }
}

TEST_F(RemindDialogTest, TextsHintsAndWindowState)
{
    Notes notes;
    RemindDialog dialog(language, notes.copy, now);
    EXPECT_EQ(dialog.windowTitle(), "Reminder");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(box(dialog)->font().bold());
    EXPECT_TRUE(child<QPushButton>(dialog, "okButton")->isDefault());

    struct Case
    {
        const char* name;
        QString text;
        QString hint;
    };
    const Case cases[] = {
        {"reminderOn", "Activate Reminders", "Activating reminders will not affect alarm settings"},
        {"label", "Choose date and time of the reminder:", ""},
        {"calendar", "", "Select Date To View Note"},
        {"time", "", "Select Time To View Note"},
        {"okButton", "OK", ""},
        {"cancelButton", "Cancel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = child<QWidget>(dialog, c.name);
        // Buttons and labels are checked for text. The calendar and the time picker have none, so
        // only their hints are compared.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(button->text(), c.text);
        } else if (auto* text = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(text->text(), c.text);
        }
        EXPECT_EQ(w->toolTip(), c.hint);
    }
}

// Every control gets at least its size hint and the classic size, no two overlap, the calendar and
// the time picker lie inside the frame and the rest outside it, and all stay in the fixed client area.
TEST_F(RemindDialogTest, ControlsFitTheirContentsInsideTheDialog)
{
    Notes notes;
    RemindDialog dialog(language, notes.copy, now);
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_GE(dialog.width(), 224);
    EXPECT_GE(dialog.height(), 294);

    const QRect frame = child<QFrame>(dialog, "frame")->geometry();
    struct Case
    {
        const char* name;
        QSize classic;
        bool inFrame;
    };
    const Case cases[] = {
        {"reminderOn", {209, 17}, false}, {"label", {209, 13}, false},   {"calendar", {190, 153}, true},
        {"time", {193, 21}, true},        {"okButton", {75, 25}, false}, {"cancelButton", {75, 25}, false},
    };
    std::vector<QRect> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QWidget* w = child<QWidget>(dialog, c.name);
        const QRect r = w->geometry();
        // A size equals its own expansion to the hint only if it is at least the hint in both
        // dimensions: with a hint of 220x17 and a geometry of 209x17, the expansion gives 220x17
        // and the check fails.
        EXPECT_EQ(r.size().expandedTo(w->sizeHint()), r.size());
        EXPECT_EQ(r.size().expandedTo(c.classic), r.size());
        EXPECT_TRUE(dialog.rect().contains(r));
        // Controls in the frame must lie wholly inside it; the others must not touch it at all.
        EXPECT_EQ(c.inFrame ? frame.contains(r) : !frame.intersects(r), true);
        // Each control is checked against the ones placed before it, so every pair is checked
        // once.
        for (const QRect& other : placed) {
            EXPECT_FALSE(r.intersects(other));
        }
        placed.push_back(r);
    }
}

TEST(RemindDialogPosition, OpensAtTheNoteAndStaysInsideTheWorkArea)
{
    const QSize dialog(240, 300);
    const QRect workArea(0, 0, 1024, 768);
    struct Case
    {
        int left, top;
        QPoint expected;
    };
    // A dialog that would cross the right or bottom edge is moved back with a 4-pixel gap; one
    // past the left or top is moved flush to that edge. At 784, 784 + 240 = 1024 only reaches the
    // edge, so it stays put.
    const Case cases[] = {
        {100, 50, {100, 50}},    {784, 468, {784, 468}}, // touches the right and bottom edges exactly
        {785, 50, {780, 50}},                            // 1024 - 240 - 4
        {100, 469, {100, 464}},                          // 768 - 300 - 4
        {1000, 700, {780, 464}},                         // both
        {-30, -10, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(remindDialogPosition(c.left, c.top, dialog, workArea), c.expected)
            << c.left << "," << c.top;
    }
    // A dialog larger than the work area is put at the area's top-left corner.
    EXPECT_EQ(remindDialogPosition(300, 300, {1100, 800}, workArea), QPoint(0, 0));

    // A second monitor to the right, below a 40-pixel bar: its own edges hold the dialog.
    const QRect second(1024, 40, 1280, 984);
    // The right edge is 1024 + 1280 = 2304, so left = 2304 - 240 - 4 = 2060. The bottom edge is 40
    // + 984 = 1024, so top = 1024 - 300 - 4 = 720.
    EXPECT_EQ(remindDialogPosition(2200, 900, dialog, second), QPoint(2060, 720));
    // Left 1000 and top 0 lie outside this monitor, so they are moved to its own left edge (1024)
    // and top edge (40).
    EXPECT_EQ(remindDialogPosition(1000, 0, dialog, second), QPoint(1024, 40));
}

} // namespace
