// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NotesWindow.h"
#include "LangText.h"
#include "ProgramContext.h"
#include "TestSupport.h"
#include "dialogs/FindDialog.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/NoteEditors.h"
#include "dialogs/NotesTableModel.h"
#include "dialogs/NotesWindowOwner.h"
#include "QtDateTime.h"
#include "model/AlarmChecks.h"
#include "panel/PanelActions.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The program started over an empty notes file, and the parts of it the notes window works with.
struct NotesWindowRig
{
    // Builds a 250 by 200 note with the given header and text and adds it to the list. Successive
    // calls end up in adding order, which is why the tests reach each one with at(i) by the order
    // they were added.
    void add(const std::string& header, const std::string& text = {})
    {
        Note note;
        note.header = header;
        note.text = text;
        note.width = 250;
        note.height = 200;
        notes.addNote(note, 0);
    }
    // Opens the window through its owner and hands back the owner's window. A second open brings
    // back the same object, so the reference stays good until the window is closed and its
    // deferred delete runs.
    NotesWindow& open()
    {
        owner.open();
        return *owner.window();
    }
    // Looks up dialog text i in the current language, so message boxes can be compared with
    // whatever language is selected.
    QString dialogs(int i) const { return langText(language, language.dialogs(i)); }
    // A value of the notes window's section of notes.cfg as last written; -1 when absent.
    int storedEditorValue(const char* key) const
    {
        QFile file(app.paths.dataDir + "notes.cfg");
        // No file yet means nothing was written, which reads the same as an absent key.
        if (!file.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QString text = QString::fromLatin1(file.readAll());
        // Searching only from the Editor section header on keeps a same-named key in an earlier
        // section from matching.
        const QString section = text.mid(text.indexOf(QStringLiteral("[Editor]")));
        // The leading newline in the pattern ties the key to the start of a line, so "C3" cannot
        // match inside a longer key such as "XC3". The optional minus lets a written -1 be told
        // apart from a missing key, though both come back as -1.
        const auto match =
            QRegularExpression(QStringLiteral("\\n%1=(-?\\d+)").arg(QLatin1String(key))).match(section);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    TestProgram app;
    // Members initialize in declaration order, so start() runs before the references below reach
    // into app.program.
    bool started = app.start();
    ProgramContext& context = app.program->context();
    Settings& settings = context.settings;
    NoteList& notes = context.notes;
    const LanguageTables& language = context.language;
    StickerList& stickers = app.program->stickers();
    PanelActions& actions = app.program->actions();
    NotesWindowOwner& owner = app.program->notesWindow();
};

QString cell(NotesWindow& window, int row, int column)
{
    // Reads the display text through the window's model, whose rows follow the order shown: after
    // a sort, row 0 is the first note on screen, not the first in the list.
    return window.model().index(row, column).data().toString();
}

QString selectedHeader(NotesWindow& window)
{
    const NoteEntry* node = window.selectedNode();
    // An empty string stands for "nothing selected", so tests can compare it like any header.
    return node != nullptr ? QString::fromStdString(node->note().header.str()) : QString();
}

void selectRow(NotesWindow& window, int row)
{
    auto* table = child<QTableView>(&window, "NotesTable");
    // ClearAndSelect with Rows selects the whole row and drops any earlier selection, as a click
    // on the row would. The row is counted in the order shown.
    table->selectionModel()->setCurrentIndex(window.model().index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Answers the next message box with `button` and reports its text.
void answerMessageBox(QString& text, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    // A zero timer runs at the next event-loop pass, which happens inside the message box's own
    // loop once the code under test opens it modally. The text is captured by reference, so it
    // must outlive the box. If no message box is the active modal widget when the timer fires,
    // nothing is clicked and the text is left as it was.
    QTimer::singleShot(0, [&text, button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->button(button)->click();
        }
    });
}

// The enabled state of the Show, Edit and Delete tool buttons, with a defaulted == so one
// EXPECT_EQ can check all three.
struct Buttons
{
    bool show;
    bool edit;
    bool remove;
    bool operator==(const Buttons&) const = default;
};

Buttons buttons(NotesWindow& window)
{
    return {child<QToolButton>(&window, "ShowButton")->isEnabled(),
            child<QToolButton>(&window, "EditButton")->isEnabled(),
            child<QToolButton>(&window, "DeleteButton")->isEnabled()};
}

} // namespace

TEST(NotesWindow, RowsShowNumberHeaderKindAndStatusInTheirColours)
{
    // The default locale is saved here and put back at the end, because the rows' times below
    // depend on the one set next.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    NotesWindowRig rig;
    rig.add("idle");
    rig.add("later");
    rig.add("reminder");
    rig.add("shown");
    rig.add("editing");
    rig.add("");                                                              // no header at all
    rig.add("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe2\x98\x95"); // "Привет ☕" as UTF-8
    // Marks note 6 as storing UTF-8 texts, so its header bytes are decoded as UTF-8 rather than in
    // the ANSI code page.
    rig.notes.at(6).changeNote().alarm.schedule.setUtf8Texts(1);
    rig.add("Caf\xc3\xa9"); // the same bytes are "CafÃ©" in an ANSI note
    // Gives "idle" a weekly alarm with a set time, so its kind column reads the weekly text while
    // its status stays OK.
    rig.notes.at(0).changeNote().alarm.setKind(AlarmKind::EveryWithTime);
    rig.notes.at(1).changeNote().laterTicks = 600; // ten minutes of one-second ticks
    // A reminder date and time make the status a "Show Later" with the date included, because 15
    // March is not the clock's day.
    rig.notes.at(2).changeNote().alarm.schedule.setRemindOn(1);
    rig.notes.at(2).changeNote().alarm.schedule.setRemindDate(encodeDate(2024, 3, 15));
    rig.notes.at(2).changeNote().alarm.schedule.setRemindTime(encodeTime(9, 30, 0));
    rig.notes.at(3).shown = 1;
    // Both editing and shown are set, and the expected row reads "Editing" in blue, so editing
    // wins over shown in the status column.
    rig.notes.at(4).editing = 1;
    rig.notes.at(4).shown = 1;
    // All three kind bits set at once gives the "Alarm Wizard" kind in the expected rows.
    rig.notes.at(5).changeNote().alarm.kindBit0 = rig.notes.at(5).changeNote().alarm.kindBit1 =
        rig.notes.at(5).changeNote().alarm.kindBit2 = 1;
    NotesWindow& window = rig.open();

    struct Row
    {
        QString number;
        QString header;
        QString kind;
        QString status;
        QColor colour;
    };
    // Status colours by case: navy for OK, teal for a delayed or reminded note, green for Desktop,
    // blue for Editing. For "later", 600 one-second ticks are ten minutes, so 13:00 becomes 1:10
    // PM on the same day and only the time is shown.
    const Row rows[] = {
        {"1", "idle", "Weekly, Set Time: 12:00 AM", "OK", QColor(0, 0, 0x80)},
        // When it comes back: the time alone today (the clock shows 14 March 2024, 13:00), with
        // the date on another day.
        {"2", "later", "Now!", "Show Later, 1:10 PM", QColor(0, 0x80, 0x80)},
        {"3", "reminder", "Now!", "Show Later, 3/15/24 9:30 AM", QColor(0, 0x80, 0x80)},
        {"4", "shown", "Now!", "Desktop", QColor(0, 0x80, 0)},
        {"5", "editing", "Now!", "Editing", QColor(0, 0, 0xFF)},
        {"6", "", "Alarm Wizard", "OK", QColor(0, 0, 0x80)},
        {"7", QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe2\x98\x95"), "Now!",
         "OK", QColor(0, 0, 0x80)},
        {"8", QString::fromUtf8("Caf\xc3\x83\xc2\xa9"), "Now!", "OK", QColor(0, 0, 0x80)},
    };
    // Asserting the count first keeps the loop below from reading rows the model does not have.
    ASSERT_EQ(window.model().rowCount(), 8);
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(window, r, 0), rows[r].number);
        EXPECT_EQ(cell(window, r, 1), rows[r].header);
        EXPECT_EQ(cell(window, r, 2), rows[r].kind);
        EXPECT_EQ(cell(window, r, 3), rows[r].status);
        // The colour is taken from the foreground brush of the status column.
        EXPECT_EQ(window.model().index(r, 3).data(Qt::ForegroundRole).value<QBrush>().color(),
                  rows[r].colour);
    }
    // A note that becomes UTF-8 with its header bytes unchanged shows them read the new way.
    rig.notes.at(7).changeNote().alarm.schedule.setUtf8Texts(1);
    // The model rereads the notes only on refresh, so the changed UTF-8 flag shows only after this
    // call.
    window.refresh();
    EXPECT_EQ(cell(window, 7, 1), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(window.windowTitle(), "Notes Editor");
    EXPECT_EQ(window.model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Note Caption");
    EXPECT_EQ(child<QToolButton>(&window, "DeleteButton")->toolTip(), "Delete Selected Note");
    QLocale::setDefault(before);
}

TEST(NotesWindow, ButtonsFollowTheSelectedNote)
{
    NotesWindowRig rig;
    NotesWindow& window = rig.open();
    // With an empty list there is no selection, so every button is off.
    EXPECT_EQ(buttons(window), (Buttons{false, false, false}));

    rig.add("idle");
    rig.add("on the desktop");
    rig.add("editing");
    rig.notes.at(2).editing = 1;
    // Puts note 1 on the desktop as a sticker without going through the window, which is why
    // refresh must follow.
    rig.stickers.showNote(&rig.notes.at(1), false);
    window.refresh();
    EXPECT_EQ(buttons(window), (Buttons{false, false, false}));

    selectRow(window, 0);
    EXPECT_EQ(buttons(window), (Buttons{true, true, true}));
    selectRow(window, 1);
    // A note already on the desktop cannot be shown again, but it can still be edited or deleted.
    EXPECT_EQ(buttons(window), (Buttons{false, true, true}));
    // The sticker asks whether it may be deleted: the note cannot be deleted from here meanwhile.
    rig.settings.warnOnDelete = true;
    Buttons whileAsked{};
    std::size_t countWhileAsked = 0;
    // The timer fires inside the sticker's delete question. There it records the buttons, tries a
    // Shift+Delete from the table, records the count, and then answers No.
    QTimer::singleShot(0, [&] {
        whileAsked = buttons(window);
        pressKey(child<QTableView>(&window, "NotesTable"), Qt::Key_Delete, Qt::ShiftModifier);
        countWhileAsked = rig.notes.count();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::No)->click();
        }
    });
    // With warnOnDelete set, deleteSticker asks modally, so this call returns only after the timer
    // above has clicked No.
    rig.stickers.entryFor(rig.notes.at(1))->window->deleteSticker();
    EXPECT_EQ(whileAsked, (Buttons{false, true, false}));
    // The Shift+Delete pressed while the sticker was asking removed nothing.
    EXPECT_EQ(countWhileAsked, 3u);
    EXPECT_EQ(rig.notes.count(), 3u);
    // Once the question is answered, Delete is enabled again for the shown note.
    EXPECT_EQ(buttons(window), (Buttons{false, true, true}));
    selectRow(window, 2);
    // A note being edited can only be deleted.
    EXPECT_EQ(buttons(window), (Buttons{false, false, true}));
}

TEST(NotesWindow, RefreshKeepsTheSelectedNoteWhereverItsRowWent)
{
    NotesWindowRig rig;
    for (const char* header : {"delta", "alpha", "charlie", "bravo"}) {
        rig.add(header);
    }
    NotesWindow& window = rig.open();
    auto* table = child<QTableView>(&window, "NotesTable");
    // Sorting by header shows alpha, bravo, charlie, delta. Row 2 is then charlie, while its list
    // position stays 2 of 4.
    table->sortByColumn(NotesTableModel::HeaderColumn, Qt::AscendingOrder);
    EXPECT_EQ(cell(window, 0, 1), "alpha");
    EXPECT_EQ(cell(window, 0, 0), "2"); // numbers stay the list's
    selectRow(window, 2);               // charlie
    EXPECT_EQ(selectedHeader(window), "charlie");

    rig.notes.at(3).changeNote().header.assign("echo"); // bravo moves to the end
    Note added;
    added.header = "aardvark";
    // The new note is added without telling the window, so nothing changes on screen until
    // refresh.
    rig.notes.addNote(added, 0);
    window.refresh();
    EXPECT_EQ(cell(window, 0, 1), "aardvark");
    // After refresh the selection is still found by its note, not by its old row.
    EXPECT_EQ(selectedHeader(window), "charlie");

    // The stored order never changes with sorting.
    EXPECT_EQ(rig.notes.at(0).note().header.str(), "delta");

    // Deleting the last row of the list order moves the selection to the new last row.
    table->sortByColumn(NotesTableModel::NumberColumn, Qt::AscendingOrder);
    selectRow(window, 4);
    // Shift+Delete deletes without asking, so no message box needs answering here.
    pressKey(table, Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(rig.notes.count(), 4u);
    EXPECT_EQ(window.model().rowCount(), 4);
    EXPECT_EQ(selectedHeader(window), "echo");
}

TEST(NotesWindow, TheSelectedNoteStaysSelectedThroughAReloadThatRenumbersTheNotes)
{
    TestProgram app;
    // The notes are written before start, so the program loads them as its list.
    app.writeNotes({stickerNote("A"), stickerNote("B"), stickerNote("C")});
    ASSERT_TRUE(app.start());
    NotesWindowOwner& owner = app.program->notesWindow();
    owner.open();
    NotesWindow& window = *owner.window();
    selectRow(window, 1);
    ASSERT_EQ(selectedHeader(window), "B");
    // Another machine deleted A and added D: the rows cannot follow one by one.
    app.replaceNotesFile([](NoteList& theirs) {
        theirs.deleteNote(1);
        Note d = stickerNote("D");
        theirs.addNote(d, 0);
    });
    // Waiting the reload period lets the program notice the changed file and load it again.
    QTest::qWait(ticksToReload);
    ASSERT_EQ(app.headers(), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(selectedHeader(window), "B");

    // Deleting now removes B, which shows that the selection points at the reloaded note and not
    // at a stale row.
    pressKey(child<QTableView>(&window, "NotesTable"), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(app.headers(), (std::vector<std::string>{"C", "D"}));
}

TEST(NotesWindow, SelectionStaysWithItsNoteAndADeleteSelectsTheNextRowShown)
{
    NotesWindowRig rig;
    for (const char* header : {"delta", "alpha", "charlie", "bravo"}) {
        rig.add(header);
    }
    NotesWindow& window = rig.open();
    auto* table = child<QTableView>(&window, "NotesTable");
    selectRow(window, 1); // alpha
    // Sorting keeps the selected note selected.
    table->sortByColumn(NotesTableModel::HeaderColumn, Qt::AscendingOrder);
    EXPECT_EQ(selectedHeader(window), "alpha");
    table->sortByColumn(NotesTableModel::HeaderColumn, Qt::DescendingOrder);
    EXPECT_EQ(selectedHeader(window), "alpha");
    table->sortByColumn(NotesTableModel::HeaderColumn, Qt::AscendingOrder);
    ASSERT_EQ(cell(window, 0, 1), "alpha");

    // Shift+Delete selects the note shown below the deleted one, never its successor in the
    // list, and the next Shift+Delete removes that one.
    pressKey(table, Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(rig.notes.count(), 3u);
    EXPECT_EQ(selectedHeader(window), "bravo");
    // With bravo gone, charlie is the next row shown, and the list is left as delta, charlie.
    pressKey(table, Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(rig.notes.count(), 2u);
    EXPECT_EQ(rig.notes.at(0).note().header.str(), "delta");
    EXPECT_EQ(rig.notes.at(1).note().header.str(), "charlie");
    EXPECT_EQ(selectedHeader(window), "charlie");

    // A sticker deleting an earlier note leaves the highlight on the same note.
    rig.add("echo");
    window.refresh();
    selectRow(window, 2); // echo, the last in the list
    rig.stickers.showNote(&rig.notes.at(0), false);
    // Without the warning, deleteSticker deletes at once and no message box needs answering.
    rig.settings.warnOnDelete = false;
    rig.stickers.entryFor(rig.notes.at(0))->window->deleteSticker();
    ASSERT_EQ(rig.notes.count(), 2u);
    // Delta's row is gone and echo has moved up, yet the highlight is still on echo.
    EXPECT_EQ(selectedHeader(window), "echo");
}

TEST(NotesWindow, FindNextWalksTheNotesInTheOrderShown)
{
    NotesWindowRig rig;
    for (const char* header : {"c milk", "a milk", "d", "b milk"}) {
        rig.add(header);
    }
    NotesWindow& window = rig.open();
    // Sorted by header: "a milk", "b milk", "c milk", "d". Find and Find Next follow this order,
    // not the list's order, which starts with "c milk".
    child<QTableView>(&window, "NotesTable")->sortByColumn(NotesTableModel::HeaderColumn, Qt::AscendingOrder);
    FindDialog& find = rig.owner.findDialog();
    // search() shows the owner's find dialog, which the lines below fill in and click.
    window.search();
    child<QLineEdit>(&find, "FindText")->setText("milk");
    child<QPushButton>(&find, "FindButton")->click();
    EXPECT_EQ(selectedHeader(window), "a milk");
    auto* next = child<QPushButton>(&find, "FindNextButton");
    next->click();
    EXPECT_EQ(selectedHeader(window), "b milk");
    next->click();
    EXPECT_EQ(selectedHeader(window), "c milk");
    QString said;
    // After "c milk" there is no further match, so the next Find Next opens a message box. It is
    // answered here with OK and its text kept for comparison.
    answerMessageBox(said);
    next->click();
    EXPECT_EQ(said, rig.dialogs(7));
}

TEST(NotesWindow, AlarmColumnAddsTheAlarmInTheUsersLocaleToTheKind)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    NotesWindowRig rig;
    // Each call appends an "alarm" note. It then sets the kind, date and time, ticks only the
    // month index onlyMonth, and ticks the weekdays by bit: bit i of weekdays sets days[i]. Both
    // tick sets are stored in the schedule along with the raw weekday mask.
    const auto addAlarm = [&rig](AlarmKind kind, QDate date, QTime time, std::uint8_t weekdays, int onlyMonth) {
        rig.add("alarm");
        Alarm& alarm = rig.notes.at(rig.notes.count() - 1).changeNote().alarm;
        alarm.setKind(kind);
        alarm.date = encoded(date);
        alarm.time = encoded(time);
        MonthTicks months{};
        months[static_cast<std::size_t>(onlyMonth)] = true;
        WeekdayTicks days{};
        for (std::size_t i = 0; i < days.size(); ++i) {
            days[i] = (weekdays >> i & 1u) != 0;
        }
        storeChecks(alarm.schedule, months, days);
        alarm.schedule.setWeekdays(weekdays);
    };
    const QDate date(2026, 12, 14);
    addAlarm(AlarmKind::TimeOnly, date, QTime(14, 0), 0, 0);
    addAlarm(AlarmKind::DateTime, date, QTime(9, 30), 0, 0);
    addAlarm(AlarmKind::DateOnly, date, QTime(9, 30), 0, 0);
    addAlarm(AlarmKind::EveryWithTime, date, QTime(8, 0), 1 << 2 | 1 << 5, 0); // Monday, Thursday
    // Every day with only month 12 ticked reads "Daily (Dec)" in the expected text.
    addAlarm(AlarmKind::EveryWithoutTime, date, QTime(8, 0), Schedule::everyDay, 12);
    addAlarm(AlarmKind::Now, date, QTime(8, 0), 0, 0);
    addAlarm(AlarmKind::EveryStartup, date, QTime(8, 0), 0, 0);
    NotesWindow& window = rig.open();
    // English under the tests' C locale takes English's own locale, whose times read 2:00 PM.
    const char* expected[] = {
        "Time: 2:00 PM daily",
        "Date & Time: 14 Dec 2026 9:30 AM",
        "Date: 14 Dec 2026",
        "Weekly, Set Time: Mon, Thu 8:00 AM",
        "Weekly, No Set Time: Daily (Dec)",
        "Now!",
        "Every Startup",
    };
    // Streaming the row into the assertion names the failing row.
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(cell(window, row, NotesTableModel::AlarmColumn), expected[row]) << row;
    }
    // A changed alarm shows at the next refresh.
    rig.notes.at(0).changeNote().alarm.time = encoded(QTime(15, 45));
    window.refresh();
    EXPECT_EQ(cell(window, 0, NotesTableModel::AlarmColumn), "Time: 3:45 PM daily");
    // The C locale's short time holds seconds; an alarm shows none.
    QLocale::setDefault(QLocale::c());
    // This premise matters: the C locale's short format does hold seconds, so "15:46" with none
    // proves that the alarm text drops them.
    ASSERT_TRUE(QLocale().timeFormat(QLocale::ShortFormat).contains(QStringLiteral("ss")));
    rig.notes.at(0).changeNote().alarm.time = encoded(QTime(15, 46));
    window.refresh();
    EXPECT_EQ(cell(window, 0, NotesTableModel::AlarmColumn), "Time: 15:46 daily");
    QLocale::setDefault(before);
}

TEST(NotesWindow, DeleteAsksUnlessShiftIsHeldAndRenumbersTheOthers)
{
    NotesWindowRig rig;
    for (const char* header : {"one", "two", "three"}) {
        rig.add(header);
    }
    // Note "three" is on the desktop, so the renumbering below can be checked on its sticker too.
    rig.stickers.showNote(&rig.notes.at(2), false);
    NotesWindow& window = rig.open();
    auto* table = child<QTableView>(&window, "NotesTable");

    selectRow(window, 0);
    QString asked;
    // Armed before the click, because the question box is modal and the click returns only after
    // it is answered. The No answer must leave all three notes.
    answerMessageBox(asked, QMessageBox::No);
    child<QToolButton>(&window, "DeleteButton")->click();
    EXPECT_EQ(asked, rig.dialogs(27));
    EXPECT_EQ(rig.notes.count(), 3u);

    asked.clear();
    answerMessageBox(asked, QMessageBox::Yes);
    // The Delete key without Shift asks the same question. This time Yes removes "one".
    pressKey(table, Qt::Key_Delete);
    EXPECT_EQ(asked, rig.dialogs(27));
    ASSERT_EQ(rig.notes.count(), 2u);
    // The ids close up after a delete: "three", once third, now has id 2.
    EXPECT_EQ(rig.notes.at(1).note().id, 2);
    // The sticker of "three" took its new id.
    EXPECT_EQ(rig.stickers.entryFor(rig.notes.at(1))->window->note.id, 2);
    EXPECT_EQ(cell(window, 1, 0), "2");

    // Shift+Delete never asks; a shown note goes with its sticker.
    selectRow(window, 1);
    asked.clear();
    pressKey(table, Qt::Key_Delete, Qt::ShiftModifier);
    // Nothing armed a message box answer here, and the text stays empty, so Shift+Delete opened no
    // box.
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(rig.notes.count(), 1u);
    EXPECT_TRUE(rig.stickers.entries().empty());
    EXPECT_EQ(rig.notes.at(0).note().header.str(), "two");

    // The list on disk follows.
    NoteList reread{rig.notes.fileName(), rig.settings.colorScheme(0), rig.settings.workArea, 0.0};
    ASSERT_EQ(reread.load(), 0);
    ASSERT_EQ(reread.count(), 1u);
    EXPECT_EQ(reread.at(0).note().header.str(), "two");
}

TEST(NotesWindow, EditFromTheListOpensAListEditorAndDeletingTheNoteClosesIt)
{
    NotesWindowRig rig;
    rig.add("first");
    rig.add("second");
    rig.stickers.showNote(&rig.notes.at(1), false);
    // A tucked sticker hides with its copy of the note back at its untucked place and size.
    NoteWindow& sticker = *rig.stickers.entryFor(rig.notes.at(1))->window;
    const QRect untucked(sticker.note.left, sticker.note.top, sticker.note.width, sticker.note.height);
    // Tucking moves or resizes the sticker's copy of the note, as the next assertion confirms.
    sticker.toggleTucked();
    ASSERT_NE(QRect(sticker.note.left, sticker.note.top, sticker.note.width, sticker.note.height), untucked);
    NotesWindow& window = rig.open();
    auto* table = child<QTableView>(&window, "NotesTable");
    selectRow(window, 1);
    // Return on the selected row edits that note.
    pressKey(table, Qt::Key_Return);

    NoteEditor* editor = nullptr;
    // Scans the top-level widgets for a visible NoteEditor. If several were visible, the last one
    // found would be kept.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<NoteEditor*>(w); e != nullptr && e->isVisible()) {
            editor = e;
        }
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->mode(), EditorMode::FromList);
    EXPECT_EQ(editor->editedNode(), &rig.notes.at(1));
    // Editing from the list takes the note off the desktop: editing is set, shown is cleared, and
    // the sticker is hidden with its untucked place restored.
    EXPECT_EQ(rig.notes.at(1).editing, 1);
    EXPECT_EQ(rig.notes.at(1).shown, 0);
    EXPECT_FALSE(sticker.isVisible());
    EXPECT_EQ(QRect(sticker.note.left, sticker.note.top, sticker.note.width, sticker.note.height), untucked);
    EXPECT_EQ(cell(window, 1, 3), "Editing");
    EXPECT_EQ(buttons(window), (Buttons{false, false, true}));

    // A QPointer turns null once the editor is destroyed, so the deferred delete can be watched
    // without keeping a dangling pointer.
    const QPointer<NoteEditor> watched(editor);
    pressKey(table, Qt::Key_Delete, Qt::ShiftModifier);
    // The editor closes without touching the note list, and is gone once deferred deletes run.
    ASSERT_FALSE(watched.isNull());
    EXPECT_FALSE(watched->isVisible());
    // Runs the pending deleteLater calls, which is when the closed editor is actually destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    ASSERT_EQ(rig.notes.count(), 1u);
    EXPECT_TRUE(rig.stickers.entries().empty());
    EXPECT_EQ(window.model().rowCount(), 1);
}

TEST(NotesWindow, EditFromTheListTakesTheStickersLastMoveBeforeCopyingTheNote)
{
    NotesWindowRig rig;
    rig.add("moved");
    rig.stickers.showNote(&rig.notes.at(0), false);
    NoteWindow& sticker = *rig.stickers.entryFor(rig.notes.at(0))->window;
    const QPoint to = sticker.pos() + QPoint(37, 23);
    // Moved a moment ago: the place is not stored until the move settles.
    sticker.move(to);
    // Delivers the move event, yet the stored note still holds the old place, as the next line
    // asserts.
    QCoreApplication::processEvents();
    ASSERT_NE(rig.notes.at(0).note().left, to.x());
    NotesWindow& window = rig.open();
    selectRow(window, 0);
    // Editing must first store the sticker's pending move. Both the editor's working copy and the
    // list's note end at the new point.
    window.editSelected();

    NoteEditor* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<NoteEditor*>(w); e != nullptr && e->isVisible()) {
            editor = e;
        }
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QPoint(editor->workNote().left, editor->workNote().top), to);
    EXPECT_EQ(QPoint(rig.notes.at(0).note().left, rig.notes.at(0).note().top), to);
}

TEST(NotesWindow, ShowPutsTheNoteOnTheDesktop)
{
    NotesWindowRig rig;
    rig.add("note");
    // A pending delay and a dismissed flag are set, so the test can show that Show clears the
    // delay.
    rig.notes.at(0).changeNote().laterTicks = 40;
    rig.notes.at(0).dismissed = 1;
    NotesWindow& window = rig.open();
    selectRow(window, 0);
    pressKey(child<QTableView>(&window, "NotesTable"), Qt::Key_Space);
    EXPECT_EQ(rig.notes.at(0).shown, 1);
    // -1 means no later tick count is pending for the note any more.
    EXPECT_EQ(rig.notes.at(0).note().laterTicks, -1);
    ASSERT_NE(rig.stickers.entryFor(rig.notes.at(0)), nullptr);
    EXPECT_EQ(cell(window, 0, 3), "Desktop");
    EXPECT_EQ(buttons(window), (Buttons{false, true, true}));

    // Insert opens one editor. The program's editor list grows from none to one.
    pressKey(child<QTableView>(&window, "NotesTable"), Qt::Key_Insert);
    EXPECT_EQ(rig.app.program->editors().count(), 1u);
}

TEST(NotesWindow, StoredPlaceIsCorrectedAndWrittenAtOnceAndStoredOnClose)
{
    NotesWindowRig rig;
    const QRect area(0, 0, testScreen.width, testScreen.height);
    // Each stored value is out of range. Left -40 becomes 0 and top 20 is kept. A width of 100000
    // shrinks to the area width minus 8. A height of 10 grows to 350, the window's minimum height.
    rig.settings.dbLeft = -40;
    rig.settings.dbTop = 20;
    rig.settings.dbWidth = 100000;
    rig.settings.dbHeight = 10;
    rig.settings.dbColumns = {0, 100000, 120, 70};
    // A QPointer is used because the window is deleted after Escape, and the test checks for that.
    const QPointer<NotesWindow> window = &rig.open();
    // While the window is open its command is disabled and the open-dialog count is 1. Both return
    // at close.
    EXPECT_FALSE(rig.actions.notesEditor->isEnabled());
    EXPECT_EQ(rig.context.run.openDialogs, 1);
    // The corrected place is written at once.
    EXPECT_EQ(rig.storedEditorValue("Width"), area.width() - 8);
    EXPECT_EQ(rig.settings.dbLeft, 0);
    EXPECT_EQ(rig.settings.dbWidth, area.width() - 8);
    EXPECT_EQ(rig.settings.dbHeight, 350);
    EXPECT_EQ(window->geometry(), QRect(0, 20, area.width() - 8, 350));
    auto* table = child<QTableView>(window.data(), "NotesTable");
    // The stored columns were corrected as well: 0 became 30 and 100000 became 100, while 120 and
    // 70 were kept.
    EXPECT_EQ(rig.settings.dbColumns, (std::array<int, 4>{30, 100, 120, 70}));
    // The columns share the table's width in the stored proportions.
    int total = 0;
    for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
        total += table->columnWidth(i);
    }
    EXPECT_EQ(total, table->viewport()->width());
    EXPECT_GT(table->columnWidth(2), table->columnWidth(1));
    EXPECT_GT(table->columnWidth(1), table->columnWidth(0));
    EXPECT_EQ(window->minimumSize(), QSize(350, 350));

    // A second open brings the same window forward.
    rig.owner.open();
    EXPECT_EQ(rig.owner.window(), window.data());

    window->resize(500, 400);
    // Lets the resize take effect before the window is closed, so the close stores 500 by 400.
    QCoreApplication::processEvents();
    table->setColumnWidth(3, 90);
    // Escape closes the window. Its place and columns are stored and written to notes.cfg before
    // the deferred delete destroys it.
    pressKey(window.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(rig.settings.dbColumns[3], 90);
    EXPECT_EQ(rig.settings.dbWidth, 500);
    EXPECT_EQ(rig.settings.dbHeight, 400);
    EXPECT_EQ(rig.storedEditorValue("Width"), 500);
    EXPECT_EQ(rig.storedEditorValue("C3"), 90);
    EXPECT_EQ(rig.context.run.openDialogs, 0);
    EXPECT_TRUE(rig.actions.notesEditor->isEnabled());
}

TEST(NotesWindow, ColumnsNarrowerThanTheirTitlesWidenInEveryLanguage)
{
    NotesWindowRig rig;
    // Copies the shipped German file into the program's language folder, so that language can be
    // selected below.
    QDir().mkpath(rig.app.paths.resourceDir + "Lang");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MEMVARA_SHIPPED_LANG "/German.txt"),
                            rig.app.paths.resourceDir + "Lang/German.txt"));
    // Eight pixels is narrower than any column title, as the lambda's first check confirms.
    rig.settings.dbColumns = {8, 8, 8, 8};
    NotesWindow& window = rig.open();
    auto* table = child<QTableView>(&window, "NotesTable");
    // For every column, the title's width in the header font must fit inside the column. Every
    // alarm kind caption must also be strictly narrower than the alarm column.
    const auto titlesFit = [table, &rig] {
        int total = 0;
        for (int i = 0; i < NotesTableModel::ColumnCount; ++i) {
            const QHeaderView* header = table->horizontalHeader();
            const int needed = header->fontMetrics().horizontalAdvance(
                table->model()->headerData(i, Qt::Horizontal).toString());
            EXPECT_GT(needed, 8) << i;
            EXPECT_GE(table->columnWidth(i), needed) << i;
            total += table->columnWidth(i);
        }
        // The columns fill the table, and every kind of alarm fits its column.
        EXPECT_GE(total, table->viewport()->width());
        for (int kind = 0; kind < 7; ++kind) {
            const QString caption = langText(rig.language, rig.language.captions(209 + kind));
            EXPECT_GT(table->columnWidth(NotesTableModel::AlarmColumn),
                      table->fontMetrics().horizontalAdvance(caption))
                << caption.toStdString();
        }
    };
    titlesFit();
    const QVariant englishTitle = table->model()->headerData(1, Qt::Horizontal);
    rig.context.language.selectLanguage("Deutsche (German)");
    // A different title for column 1 shows the language switch reached the open window. The widths
    // are then checked again without reopening it.
    ASSERT_NE(table->model()->headerData(1, Qt::Horizontal), englishTitle);
    titlesFit();
}

TEST(NotesWindow, FindSelectsMatchingNotesAndSaysWhenItIsDone)
{
    NotesWindowRig rig;
    rig.add("Shopping", "milk and bread");
    rig.add("Work", "report");
    rig.add("Call", "the BREAD man");
    NotesWindow& window = rig.open();
    window.search();
    FindDialog& find = rig.owner.findDialog();
    ASSERT_TRUE(find.isVisible());
    auto* text = child<QLineEdit>(&find, "FindText");
    auto* findButton = child<QPushButton>(&find, "FindButton");
    auto* nextButton = child<QPushButton>(&find, "FindNextButton");
    // With the text field empty, both Find and Find Next are off.
    EXPECT_FALSE(findButton->isEnabled());
    EXPECT_FALSE(nextButton->isEnabled());
    // With the field empty, Enter cancels.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_FALSE(find.isVisible());
    window.search();
    ASSERT_TRUE(find.isVisible());

    // "nothing" appears in no note, yet "Shopping" is found through "bread". So, without Whole
    // String, a note matches on any one word, and case is ignored.
    text->setText("nothing Bread");
    EXPECT_TRUE(findButton->isEnabled());
    EXPECT_FALSE(nextButton->isEnabled());
    // Enter in the field finds, and the dialog stays for Find Next.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(selectedHeader(window), "Shopping");
    EXPECT_TRUE(find.isVisible());
    // Find Next is enabled only after a Find has found something.
    EXPECT_TRUE(nextButton->isEnabled());
    nextButton->click();
    // "Work" holds neither word, so Find Next skips to "Call", whose "BREAD" differs only in case.
    EXPECT_EQ(selectedHeader(window), "Call");

    QString said;
    answerMessageBox(said);
    nextButton->click();
    EXPECT_EQ(said, rig.dialogs(7));
    // When the search runs out it says so, clears the selection and turns Find Next off.
    EXPECT_EQ(window.selectedNode(), nullptr);
    EXPECT_FALSE(nextButton->isEnabled());

    // With Whole String checked, the whole phrase must appear, so "the bread" still finds "Call".
    child<QCheckBox>(&find, "WholeString")->setChecked(true);
    text->setText("the bread");
    findButton->click();
    EXPECT_EQ(selectedHeader(window), "Call");

    // A note stored as UTF-8 is found by a word the ANSI code page cannot hold, in another case.
    rig.add("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
            "\xe2\x98\x95 the bread"); // "Привет", "☕ ..."
    // The note is stored as UTF-8 and the window is refreshed, so the search sees its texts
    // decoded that way.
    rig.notes.at(3).changeNote().alarm.schedule.setUtf8Texts(1);
    window.refresh();
    child<QCheckBox>(&find, "WholeString")->setChecked(false);
    text->setText(QString::fromUtf8("\xd0\x9f\xd0\xa0\xd0\x98\xd0\x92\xd0\x95\xd0\xa2")); // "ПРИВЕТ"
    findButton->click();
    EXPECT_EQ(window.selectedNode(), &rig.notes.at(3));

    // Closing the window hides the dialog.
    window.search();
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(find.isVisible());
    // The dialog outlives the window and keeps its text, because the owner holds it.
    EXPECT_EQ(text->text(), QString::fromUtf8("\xd0\x9f\xd0\xa0\xd0\x98\xd0\x92\xd0\x95\xd0\xa2"));
}
